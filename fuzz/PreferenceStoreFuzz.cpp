// The preference store, three ways by the first byte of the input:
//   0  writes: keys and values the game could hand it (any bytes, any float), with saves and
//      reopenings between; every read answers what was written last, also after a reopen;
//   1  stored rows: a prefs table whose rows hold anything SQLite can keep in any column; the
//      store opens, answers every key without failing, and keeps working;
//   2  the file itself: any bytes as prefs.sqlite3; the store opens (setting a damaged file
//      aside) and keeps working.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/storage/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Value = std::variant<std::int32_t, float, std::string>;

// The path is built once and shared by every helper here, so a store opened after another one
// closes reads the file that one left.
const std::filesystem::path& StoreFile() {
    static const std::filesystem::path file =
        fuzz::ScratchFolder("prefs") / std::string(engine::PreferenceStore::FileName);
    return file;
}

// Starts every input from an empty folder: set-aside files would pile up otherwise.
void ClearFolder() {
    // Everything in the folder goes, not just the database, because SQLite can leave a journal
    // beside it that would be applied to the next input's file. The folder itself stays, since
    // StoreFile asks for it only once.
    for (const auto& entry : std::filesystem::directory_iterator(StoreFile().parent_path())) {
        std::filesystem::remove_all(entry.path());
    }
}

// Comparing bits tells 0.0f from -0.0f, which == would call equal. Two NaNs match whatever their
// payload.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Only keys in the model are visited, so an erased key is not asked for here; the delete case in
// Writes checks that itself.
void CheckAnswers(const engine::PreferenceStore& store, const std::map<std::string, Value>& model,
                  const char* when) {
    for (const auto& [key, value] : model) {
        fuzz::Check(store.HasKey(key), when);
        // The order of the alternatives in Value has to follow the values of EPreferenceKind:
        // int32 is 0, float 1, string 2. Reordering either one breaks this cast.
        fuzz::Check(store.KindOf(key) == static_cast<engine::EPreferenceKind>(value.index()), when);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            // The fallback is the complement of the expected value, so it can never equal it: for
            // 7 it is -8. A store that falls back instead of finding the key fails here.
            fuzz::Check(store.GetInt(key, ~*i) == *i, when);
        } else if (const auto* f = std::get_if<float>(&value)) {
            fuzz::Check(SameFloat(store.GetFloat(key, 0.5f), *f), when);
        } else {
            fuzz::Check(store.GetString(key, "\x01") == std::get<std::string>(value), when);
        }
    }
}

void Writes(FuzzedDataProvider& in) {
    auto store = std::make_unique<engine::PreferenceStore>(StoreFile());
    std::map<std::string, Value> model;
    while (in.remaining_bytes() > 0) {
        const std::string key = in.ConsumeRandomLengthString(64);
        // An exhausted provider returns the lowest value of a range. The one-byte input "a"
        // therefore becomes key "a", case 0 and the value -2147483648.
        switch (in.ConsumeIntegralInRange(0, 6)) {
            case 0: {
                const auto value = in.ConsumeIntegral<std::int32_t>();
                store->SetInt(key, value);
                // Assigning replaces the kind along with the value, so a key rewritten with
                // another type must change its kind in the store too.
                model.insert_or_assign(key, value);
                break;
            }
            case 1: {
                // Any 32 bits make a float here, which reaches infinities, subnormals, -0.0f and
                // NaNs.
                const float value = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
                store->SetFloat(key, value);
                model.insert_or_assign(key, value);
                break;
            }
            case 2: {
                std::string value = in.ConsumeRandomLengthString(256);
                store->SetString(key, value);
                // The move comes after SetString, because value's content is unspecified from here
                // on.
                model.insert_or_assign(key, std::move(value));
                break;
            }
            case 3:
                store->DeleteKey(key);
                model.erase(key);
                fuzz::Check(!store->HasKey(key), "a deleted key is gone");
                break;
            case 4:
                store->DeleteAll();
                model.clear();
                break;
            case 5:
                fuzz::Check(store->Save(), "a save on a good disk succeeds");
                fuzz::Check(!store->HasPendingChanges(), "a save leaves nothing pending");
                break;
            default:
                fuzz::Check(store->Save(), "a save on a good disk succeeds");
                // The old store is destroyed first; assigning the new one directly would construct
                // it while the old one still had the file open.
                store.reset();
                store = std::make_unique<engine::PreferenceStore>(StoreFile());
                CheckAnswers(*store, model, "a reopened store answers what was saved");
                break;
        }
        // The whole model is checked after each operation, so a write that disturbs some other key
        // shows up at once.
        CheckAnswers(*store, model, "the store answers what was written last");
    }
    fuzz::Check(store->Save(), "a save on a good disk succeeds");
    store.reset();
    engine::PreferenceStore reopened(StoreFile());
    CheckAnswers(reopened, model, "a reopened store answers what was saved");
}

// The column is SQLite's parameter index, which starts at 1.
void BindAny(FuzzedDataProvider& in, sqlite3_stmt* statement, int column) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            sqlite3_bind_null(statement, column);
            break;
        case 1:
            sqlite3_bind_int64(statement, column, in.ConsumeIntegral<std::int64_t>());
            break;
        case 2:
            // SQLite binds a NaN as NULL, so this case can also yield a null.
            sqlite3_bind_double(statement, column,
                                std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
            break;
        case 3: {
            const std::string text = in.ConsumeRandomLengthString(128);
            // The explicit length keeps embedded zero bytes, and SQLITE_TRANSIENT makes SQLite
            // copy the text, which is gone before the statement is stepped.
            sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default: {
            const std::string blob = in.ConsumeRandomLengthString(128);
            sqlite3_bind_blob(statement, column, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
    }
}

// What any store must do after it opened: take a write and keep it across a reopen.
void CheckStillWorks(std::unique_ptr<engine::PreferenceStore> store) {
    store->SetInt("fuzz.after", 7);
    fuzz::Check(store->Save(), "a store opened over a bad file saves");
    // Taking the store by value lets it be closed here, so the 7 has to come from the file.
    store.reset();
    engine::PreferenceStore reopened(StoreFile());
    fuzz::Check(reopened.GetInt("fuzz.after") == 7, "a store opened over a bad file keeps writes");
}

void StoredRows(FuzzedDataProvider& in) {
    sqlite3* db = nullptr;
    fuzz::Check(sqlite3_open(StoreFile().c_str(), &db) == SQLITE_OK, "the test file opens");
    // The store's own table; with no PRIMARY KEY constraint on the kinds of the other columns.
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "int_value INTEGER, float_value REAL, string_value TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // With a repeated key, the later row that SQLite accepts replaces the earlier one.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?, ?, ?)", -1, &insert,
                       nullptr);
    std::vector<std::string> keys;
    while (in.remaining_bytes() > 0) {
        keys.push_back(in.ConsumeRandomLengthString(64));
        sqlite3_bind_text(insert, 1, keys.back().data(), static_cast<int>(keys.back().size()),
                          SQLITE_TRANSIENT);
        // Half the rows get a kind from -1 to 3: the three used by Value and one beyond each end.
        if (in.ConsumeBool()) {
            sqlite3_bind_int(insert, 2, in.ConsumeIntegralInRange(-1, 3));
        } else {
            BindAny(in, insert, 2);
        }
        // The values are drawn without regard to the kind, so a row of kind 0 may hold NULL in
        // int_value and text in float_value. Resetting a statement keeps its bindings, so each
        // column is bound anew for every row.
        for (int column = 3; column <= 5; ++column) {
            BindAny(in, insert, column);
        }
        // The result is ignored because a row may be refused, for instance for a NULL kind. Its
        // key stays in keys and is still looked up below.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // The statement is finalized first, as sqlite3_close refuses to close a connection that still
    // has one.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    auto store = std::make_unique<engine::PreferenceStore>(StoreFile());
    for (const std::string& key : keys) {
        const bool has = store->HasKey(key);
        // What a row should read as is left open; the two lookups must only agree on whether the
        // key exists.
        fuzz::Check(has == store->KindOf(key).has_value(), "HasKey agrees with KindOf");
        (void)store->GetInt(key);
        (void)store->GetFloat(key);
        (void)store->GetString(key);
    }
    CheckStillWorks(std::move(store));
}

void FileBytes(FuzzedDataProvider& in) {
    // The bytes are taken unaltered, so a real database file behind the selector byte arrives
    // intact. With no bytes left, the file is empty.
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    fuzz::WriteFile(StoreFile(), bytes);
    CheckStillWorks(std::make_unique<engine::PreferenceStore>(StoreFile()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) {
        return 0;
    }
    ClearFolder();
    FuzzedDataProvider in(data + 1, size - 1);
    // The selector is taken modulo 3, so 4 runs StoredRows and 5 runs FileBytes. It is not part of
    // what the provider hands out.
    switch (data[0] % 3) {
        case 0:
            Writes(in);
            break;
        case 1:
            StoredRows(in);
            break;
        default:
            FileBytes(in);
            break;
    }
    return 0;
}
