#include "engine/storage/PreferenceStore.h"

#include <sys/stat.h>

#include <sqlite3.h>
#include <unistd.h>

#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DurableStorage.h"

namespace engine {

// ---- SQLite access ----------------------------------------------------------------------------

namespace {

// A NULL column gives a null pointer and so an empty string. The text is fetched before its byte
// count because the fetch may convert the value, and using the count keeps zero bytes inside the
// text.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

}  // namespace

struct PreferenceStore::StorageError : std::runtime_error {
    StorageError(int code, const std::string& text) : std::runtime_error(text), Code(code) {}
    /// The file is not a database or its content is broken: set it aside. SQLITE_ERROR from a
    /// file that opened is a header or schema this store cannot use ("unsupported file format",
    /// a prefs table of another shape): no retry mends it, and keeping the file would fail
    /// every later save. Disk and lock trouble has codes of its own (IOERR, FULL, BUSY, ...).
    bool IsDamage() const {
        // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB)
        // & 0xff is 11, SQLITE_CORRUPT, while 266 (SQLITE_IOERR_READ) gives 10, SQLITE_IOERR,
        // which is not damage.
        const int primary = Code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
    }
    int Code = SQLITE_ERROR;
};

// One open connection with the two statements a commit needs, prepared once.
class PreferenceStore::Database {
public:
    explicit Database(const std::filesystem::path& file) {
        // A folder, FIFO or link at the name is no store: it is set aside like a damaged one.
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            throw StorageError(SQLITE_NOTADB, "not a regular file");
        }
        // NOFOLLOW: a link planted after the check still never sends writes elsewhere.
        const int rc = sqlite3_open_v2(
            file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
            nullptr);
        if (rc != SQLITE_OK) {
            const std::string text = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            sqlite3_close(_db);
            _db = nullptr;
            throw StorageError(rc, text);
        }
        sqlite3_busy_timeout(_db, 2000);
    }
    ~Database() {
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_delete);
        sqlite3_close(_db);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Turns every code but the three success codes into a StorageError. Call it right after the
    // SQLite call it judges, because the message is that of the connection's latest call.
    void Check(int rc) const {
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw StorageError(rc, sqlite3_errmsg(_db));
        }
    }
    void Exec(const char* sql) const { Check(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr)); }
    // The caller owns the returned statement and must finalize it.
    sqlite3_stmt* Prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr));
        return statement;
    }
    /// Runs a statement that may return rows; calls onRow for each.
    template <typename OnRow>
    void Query(const char* sql, OnRow onRow) const {
        // The owner finalizes the statement on every way out, including an exception from onRow or
        // Check.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(Prepare(sql),
                                                                              sqlite3_finalize);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            onRow(statement.get());
        }
        // The loop ends on SQLITE_DONE or on an error; only the error throws here.
        Check(rc);
    }
    /// Ends a failed transaction. An I/O error may already have rolled it back, and a second
    /// rollback then fails harmlessly, so its result is not needed.
    void Rollback() const { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }
    void PrepareWrites() {
        _upsert = Prepare(
            "INSERT OR REPLACE INTO prefs (key, kind, int_value, float_value, string_value) "
            "VALUES (?1, ?2, ?3, ?4, ?5)");
        _delete = Prepare("DELETE FROM prefs WHERE key = ?1");
    }
    // A null value means the key was deleted, so its row is removed; otherwise the row is inserted
    // or replaced.
    void Write(const std::string& key, const Value* value) const {
        sqlite3_stmt* statement = value ? _upsert : _delete;
        // A statement must be reset before it can be bound again, and an earlier failed step may
        // have skipped the reset below. Bindings survive a reset, so they are cleared too: an
        // integer written after a string would otherwise carry the old text in string_value.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        Check(sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
        if (value) {
            BindValue(statement, *value);
        }
        Check(sqlite3_step(statement));
        sqlite3_reset(statement);
    }

    /// The value of a row of (key, kind, int_value, float_value, string_value); nothing for a
    /// kind this version does not know.
    static std::optional<Value> RowValue(sqlite3_stmt* row) {
        // Result columns count from 0, while the bound parameters in Write and BindValue count
        // from 1.
        switch (sqlite3_column_int(row, 1)) {
            case static_cast<int>(EPreferenceKind::Int):
                return Value(std::in_place_type<std::int32_t>, sqlite3_column_int(row, 2));
            case static_cast<int>(EPreferenceKind::Float):
                // sqlite3_column_double would read NULL as 0.0, so the NULL has to be caught
                // first.
                if (sqlite3_column_type(row, 3) == SQLITE_NULL) {
                    return Value(std::numeric_limits<float>::quiet_NaN());
                }
                return Value(static_cast<float>(sqlite3_column_double(row, 3)));
            case static_cast<int>(EPreferenceKind::String):
                return Value(ColumnText(row, 4));
            default:
                return std::nullopt;
        }
    }

private:
    void BindValue(sqlite3_stmt* statement, const Value& value) const {
        // The variant's index is stored as the kind, so the order of Value's alternatives must
        // match EPreferenceKind and must not change for existing files. Index 0 fills ?3, 1 fills
        // ?4 and 2 fills ?5; the other two stay NULL.
        Check(sqlite3_bind_int(statement, 2, static_cast<int>(value.index())));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            Check(sqlite3_bind_int(statement, 3, *i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            // SQLite keeps NaN as NULL; Load turns a NULL float back into NaN.
            Check(sqlite3_bind_double(statement, 4, static_cast<double>(*f)));
        } else {
            const std::string& s = std::get<std::string>(value);
            Check(sqlite3_bind_text64(statement, 5, s.data(), s.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8));
        }
    }

    sqlite3* _db = nullptr;
    // Both statements are null until PrepareWrites, which needs the prefs table to exist.
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

namespace {

// Appends with += rather than /, so no separator is added: "prefs.sqlite3" and ".damaged-1" give
// "prefs.sqlite3.damaged-1".
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

// Files SQLite keeps beside a store (a journal it could not apply, a write-ahead log) belong to
// the damaged file and go with it, so that nothing of it meets the fresh store.
constexpr std::string_view CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

std::filesystem::path CreateFolderFor(DataFolder& folder, std::string_view fileName) {
    folder.EnsureCreated();
    return folder.Join(fileName);
}

}  // namespace

// ---- Opening ----------------------------------------------------------------------------------

PreferenceStore::PreferenceStore(DataFolder& folder)
    : PreferenceStore(CreateFolderFor(folder, FileName)) {}

// The result is not needed: after a failed open the store works from memory, and Save tries to
// open the file again.
PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    TryOpen();
}

PreferenceStore::~PreferenceStore() {
    WaitForSave();  // the job's thread uses the connection
}

bool PreferenceStore::TryOpen() {
    try {
        OpenAndLoad();
        return true;
    } catch (const StorageError& e) {
        _db.reset();
        if (!e.IsDamage()) {
            Log::Once(ELogLevel::Error, "PreferenceStore.Open " + _file.string(),
                      "Could not open the preference store '" + _file.string() + "' (" + e.what() +
                          "); preferences are kept in memory until it can be opened.");
            return false;
        }
        // The failed connection was local to OpenAndLoad and is already closed, so the file is
        // renamed without a handle of ours on it.
        SetAside(e.what());
    }
    try {
        OpenAndLoad();
        return true;
    } catch (const StorageError& e) {
        _db.reset();
        Log::Once(ELogLevel::Error, "PreferenceStore.Fresh " + _file.string(),
                  "Could not create a fresh preference store at '" + _file.string() + "' (" +
                      e.what() + "); preferences are kept in memory.");
        return false;
    }
}

// Works on locals and touches _values and _db only at the end, so a StorageError halfway leaves
// the members as they were.
void PreferenceStore::OpenAndLoad() {
    auto db = std::make_unique<Database>(_file);
    // Reading the journal mode is the first access to the file's header: a file that is not a
    // database fails here.
    db->Exec("PRAGMA journal_mode=DELETE");
    db->Exec("PRAGMA synchronous=FULL");
    std::string check;
    // A sound file gives the single row "ok"; otherwise each problem is a row, and they are joined
    // with "; " for the log.
    db->Query("PRAGMA quick_check", [&check](sqlite3_stmt* row) {
        check += check.empty() ? ColumnText(row, 0) : "; " + ColumnText(row, 0);
    });
    if (check != "ok") {
        throw StorageError(SQLITE_CORRUPT, "integrity check failed: " + check);
    }
    // An existing table is left as it is. If its columns differ, the SELECT below fails with
    // SQLITE_ERROR, which counts as damage.
    db->Exec(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "int_value INTEGER, float_value REAL, string_value TEXT)");
    std::map<std::string, Value, std::less<>> loaded;
    db->Query("SELECT key, kind, int_value, float_value, string_value FROM prefs",
              [this, &loaded](sqlite3_stmt* row) {
                  std::string key = ColumnText(row, 0);
                  // A skipped row stays in the file until its key is written or everything is
                  // cleared.
                  if (std::optional<Value> value = Database::RowValue(row)) {
                      loaded.emplace(std::move(key), std::move(*value));
                  } else {
                      Log::Warning("Preference '" + key + "' in '" + _file.string() +
                                   "' has an unknown kind; it is ignored.");
                  }
              });
    db->PrepareWrites();
    // Memory holds the writes made while the file could not be opened; they win over the file.
    if (!_clearPending) {
        for (auto& [key, value] : loaded) {
            if (!_dirty.contains(key)) {
                _values.insert_or_assign(key, std::move(value));
            }
        }
    }
    _db = std::move(db);
}

void PreferenceStore::SetAside(const std::string& reason) {
    std::filesystem::path aside;
    // Takes the first free number, so earlier damaged files are kept: with 1 and 2 present, the
    // new one gets 3.
    for (int n = 1;; ++n) {
        aside = WithSuffix(_file, std::string(DamagedSuffix) + std::to_string(n));
        std::error_code ignored;
        if (!std::filesystem::exists(aside, ignored)) {
            break;
        }
    }
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error) {
        Log::Error("The preference store '" + _file.string() + "' is damaged (" + reason +
                   ") and could not be set aside: " + error.message());
        return;
    }
    for (std::string_view suffix : CompanionSuffixes) {
        std::error_code companionError;
        const std::filesystem::path companion = WithSuffix(_file, suffix);
        if (std::filesystem::exists(companion, companionError)) {
            // The suffix goes after the new name, as in "prefs.sqlite3.damaged-1-journal", so
            // SQLite still finds the journal if the damaged file is opened.
            std::filesystem::rename(companion, WithSuffix(aside, suffix), companionError);
        }
    }
    Log::Warning("The preference store '" + _file.string() + "' is damaged (" + reason +
                 "); it was set aside as '" + aside.string() + "' and a fresh store is used.");
}

// ---- Values -----------------------------------------------------------------------------------

void PreferenceStore::Set(std::string_view key, Value value) {
    // The map's std::less<> allows a search by string_view; a std::string is built only for a new
    // key.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (!_dirty.contains(key)) {
        _dirty.emplace(key);
    }
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    // get_if gives null for another kind, so nothing is converted: a stored float 2.0 read as an
    // integer returns defaultValue.
    const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const auto* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<EPreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<EPreferenceKind>(value->index());
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return;
    }
    // The key leaves _values but stays in _dirty; Commit then finds no value for it and deletes
    // the row.
    _values.erase(it);
    if (!_dirty.contains(key)) {
        _dirty.emplace(key);
    }
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    // Earlier marks are covered by the clear. Keys set afterwards are marked anew and written
    // after it.
    _dirty.clear();
    _clearPending = true;
}

// ---- Saving -----------------------------------------------------------------------------------

bool PreferenceStore::Save() {
    WaitForSave();
    if (!HasPendingChanges()) {
        return true;
    }
    if (!InOwnProcess()) {
        return false;
    }
    // Two rounds at most: the second one follows a file that broke under us and was replaced.
    for (int round = 0; round < 2; ++round) {
        if (!_db && !TryOpen()) {
            ReportSaveFailure("the store file could not be opened");
            return false;
        }
        try {
            Commit();
            MarkSaved();
            return true;
        } catch (const StorageError& e) {
            if (!e.IsDamage() || round == 1) {
                ReportSaveFailure(e.what());
                return false;
            }
            // Memory holds the whole state, so the fresh file gets all of it.
            _db.reset();
            SetAside(e.what());
            MarkEverythingPending();
        }
    }
    return false;
}

void PreferenceStore::SaveIfDue(double now) {
    if (!HasPendingChanges()) {
        _pendingSince.reset();
        return;
    }
    // A clock that went back (a caller's new clock) restarts the wait rather than stalling it.
    if (!_pendingSince || now < *_pendingSince) {
        _pendingSince = now;
    }
    if (now - *_pendingSince < SaveDelaySeconds) {
        return;
    }
    _pendingSince.reset();
    SaveInBackground();
}

void PreferenceStore::MarkSaved() {
    _dirty.clear();
    _clearPending = false;
    if (_saveFailing) {
        _saveFailing = false;
        Log::Info("Preferences saved to '" + _file.string() + "' again.");
    }
}

void PreferenceStore::Commit() {
    CommitBatch(*_db, PendingBatch());
}

PreferenceStore::Batch PreferenceStore::PendingBatch() const {
    Batch batch{.ClearAll = _clearPending, .Writes = {}};
    batch.Writes.reserve(_dirty.size());
    for (const std::string& key : _dirty) {
        const Value* value = Find(key);
        batch.Writes.emplace_back(key, value ? std::optional<Value>(*value) : std::nullopt);
    }
    return batch;
}

void PreferenceStore::CommitBatch(Database& db, const Batch& batch) {
    db.Exec("BEGIN IMMEDIATE");
    try {
        if (batch.ClearAll) {
            db.Exec("DELETE FROM prefs");
        }
        for (const auto& [key, value] : batch.Writes) {
            db.Write(key, value ? &*value : nullptr);
        }
        db.Exec("COMMIT");
        CommitToDurableStorage();
    } catch (const StorageError&) {
        db.Rollback();
        throw;
    }
}

std::int64_t PreferenceStore::CurrentProcess() {
    return static_cast<std::int64_t>(::getpid());
}

// ---- Saving in the background ---------------------------------------------------------------
//
// The main thread hands over a copy of the pending writes and the connection, which it leaves
// alone until the outcome is taken in (by the jobs' Poll, or by WaitForSave from Save and the
// destructor). Memory stays the truth throughout: a failed commit only marks its keys pending
// again, and a key changed meanwhile is pending anyway with its newer value.

struct PreferenceStore::InFlight {
    Batch Writes;
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;                    // guarded by Mutex
    std::optional<StorageError> Failure;  // written before Done
};

void PreferenceStore::SaveInBackground() {
    if (_jobs == nullptr) {
        Save();
        return;
    }
    if (_inFlight || !HasPendingChanges() || !InOwnProcess()) {
        return;
    }
    // Opening is the rare path (the file was missing or set aside); it stays on this thread.
    if (!_db && !TryOpen()) {
        ReportSaveFailure("the store file could not be opened");
        return;
    }
    auto save = std::make_shared<InFlight>();
    save->Writes = PendingBatch();
    _dirty.clear();
    _clearPending = false;
    _inFlight = save;
    Database* db = _db.get();
    std::weak_ptr<int> alive = _lifetime;
    _jobs->Start(
        [db, save] {
            std::optional<StorageError> failure;
            try {
                CommitBatch(*db, save->Writes);
            } catch (const StorageError& e) {
                failure = e;
            } catch (const std::exception& e) {
                failure = StorageError(SQLITE_IOERR, e.what());
            }
            const std::lock_guard lock(save->Mutex);
            save->Failure = std::move(failure);
            save->Done = true;
            save->Finished.notify_all();
        },
        [this, alive, save] {
            if (!alive.expired() && _inFlight == save) {
                WaitForSave();
            }
        });
}

void PreferenceStore::WaitForSave() {
    if (!_inFlight) {
        return;
    }
    if (!InOwnProcess()) {
        // The job's thread stayed behind in the parent; its outcome is the parent's to take in.
        _inFlight.reset();
        return;
    }
    const std::shared_ptr<InFlight> save = std::move(_inFlight);
    _inFlight.reset();
    {
        std::unique_lock lock(save->Mutex);
        save->Finished.wait(lock, [&save] { return save->Done; });
    }
    TakeOutcome(*save);
}

void PreferenceStore::TakeOutcome(InFlight& save) {
    if (!save.Failure) {
        if (_saveFailing) {
            _saveFailing = false;
            Log::Info("Preferences saved to '" + _file.string() + "' again.");
        }
        return;
    }
    if (save.Writes.ClearAll) {
        MarkEverythingPending();
    } else {
        for (const auto& write : save.Writes.Writes) {
            _dirty.insert(write.first);
        }
    }
    if (save.Failure->IsDamage()) {
        // As Save does, but the fresh file is written by the next save rather than at once.
        _db.reset();
        SetAside(save.Failure->what());
        MarkEverythingPending();
        return;
    }
    ReportSaveFailure(save.Failure->what());
}

// With a and b in memory and a deleted c in _dirty, _dirty becomes a and b; c needs no mark
// because the whole table is cleared.
void PreferenceStore::MarkEverythingPending() {
    _clearPending = true;
    _dirty.clear();
    for (const auto& [key, value] : _values) {
        _dirty.insert(key);
    }
}

void PreferenceStore::ReportSaveFailure(const std::string& reason) {
    // Lets MarkSaved report the recovery once, after the next successful commit.
    _saveFailing = true;
    Log::Once(ELogLevel::Error, "PreferenceStore.Save " + _file.string(),
              "Could not save the preferences to '" + _file.string() + "' (" + reason +
                  "); the changes stay in memory and the next save tries again.");
}

}  // namespace engine
