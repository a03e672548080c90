#pragma once
// The device's key-value preference store: string keys with a 32-bit integer, a float or a string
// value each, in one SQLite file (prefs.sqlite3 in the data folder).
//
// A key holds one value of one kind, the kind of its last write: SetString over an integer key
// replaces the integer. Reading a key with another kind's getter returns the default given, as a
// missing key does (the game only reads back what it wrote). One slot per key keeps "what is this
// key" answerable, where three independent slots would let a key hold stale values of other kinds.
//
// The whole table is read once at open; reads come from memory, writes go to memory and are marked
// pending, and Save commits the pending writes in one transaction (rollback journal,
// synchronous=FULL), so a crash at any instant leaves the old or the new committed state.
// SaveInBackground hands a copy of the pending writes to a background job instead, so that the
// main thread never waits for the disk's flush; Save and the destructor wait for such a job.
// A copy of the process made by fork() never saves: an SQLite connection must not be used on
// both sides of a fork, so the copy's changes stay in its memory.
// A damaged file is set aside (prefs.sqlite3.damaged-<n>) with a warning and a fresh store is
// used; a failed Save is logged once and its writes stay pending for the next Save.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class BackgroundJobs;
class DataFolder;

enum class EPreferenceKind { Int = 0, Float = 1, String = 2 };

class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite3";
    /// Prefix of the name a damaged store file gets; a number follows it.
    static constexpr std::string_view DamagedSuffix = ".damaged-";

    /// Opens or creates prefs.sqlite3 in the folder, creating the folder first.
    explicit PreferenceStore(DataFolder& folder);
    /// Opens or creates the store file at the path; its folder must exist.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// The key's integer, or defaultValue when it is missing or holds another kind.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The key's float, or defaultValue when it is missing or holds another kind.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The key's text, or defaultValue when it is missing or holds another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    /// The kind of value the key holds; nothing when the key is missing.
    std::optional<EPreferenceKind> KindOf(std::string_view key) const;
    /// Removes the key; a missing key is ignored.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits every pending write durably, after waiting for a save in flight. Returns false
    /// (after logging once) when the disk refused; the writes then stay pending and the next Save
    /// tries again. In a forked copy of the process: false, nothing written, nothing logged.
    bool Save();
    bool HasPendingChanges() const { return _clearPending || !_dirty.empty(); }

    /// Seconds a change may wait in memory before SaveIfDue writes it.
    static constexpr double SaveDelaySeconds = 1.0;
    /// Saves once changes have waited SaveDelaySeconds on the caller's clock (now, in seconds;
    /// the frame clock's time since start-up), counted from the first call that saw them
    /// pending. Called once a frame, it writes a change within about a second, and a burst of
    /// changes in one commit; a refused save is retried a delay later.
    void SaveIfDue(double now);

    /// Where SaveInBackground (and so SaveIfDue) runs its commits; null: in place. The jobs'
    /// Poll takes a finished save's outcome in; they must outlive the saves they run, or be
    /// destroyed (joining them) before this store.
    void SetBackgroundJobs(BackgroundJobs* jobs) { _jobs = jobs; }
    /// Starts committing the pending writes on a background job and returns; without background
    /// jobs it saves in place. While one save is in flight, later changes wait for the next save.
    /// A refused save hands its writes back as pending (logged once, as Save does).
    void SaveInBackground();
    bool SaveInFlight() const { return _inFlight != nullptr; }
    /// Waits for the save in flight, if any, and takes its outcome in.
    void WaitForSave();

    const std::filesystem::path& FilePath() const { return _file; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    class Database;
    struct StorageError;
    /// Pending writes as a copy: what a commit writes, whichever thread runs it.
    struct Batch {
        bool ClearAll = false;
        std::vector<std::pair<std::string, std::optional<Value>>> Writes;
    };
    struct InFlight;

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    /// Opens and loads the file, setting a damaged one aside; false (logged) when it cannot.
    bool TryOpen();
    void OpenAndLoad();
    void Commit();
    Batch PendingBatch() const;
    static void CommitBatch(Database& db, const Batch& batch);
    /// Takes a finished background save's outcome in (the writes back as pending on failure).
    void TakeOutcome(InFlight& save);
    void SetAside(const std::string& reason);
    void MarkEverythingPending();
    void MarkSaved();
    void ReportSaveFailure(const std::string& reason);

    std::filesystem::path _file;
    std::unique_ptr<Database> _db;
    std::map<std::string, Value, std::less<>> _values;
    std::set<std::string, std::less<>> _dirty;  // keys written or deleted since the last commit
    bool _clearPending = false;                 // DeleteAll since the last commit
    bool _saveFailing = false;
    /// The calling process's id, as a number.
    static std::int64_t CurrentProcess();
    /// Whether this is the process that made the store (not a forked copy of it).
    bool InOwnProcess() const { return CurrentProcess() == _process; }

    std::int64_t _process = CurrentProcess();
    std::optional<double> _pendingSince;  // SaveIfDue's clock when it first saw pending changes
    BackgroundJobs* _jobs = nullptr;
    std::shared_ptr<InFlight> _inFlight;  // the background save not yet taken in
    // Continuations of background saves hold it weakly: a store gone before a Poll is not touched.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace engine
