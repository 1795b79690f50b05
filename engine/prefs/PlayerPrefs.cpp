#include "engine/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/StoreFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, float, std::string>;  // the index is the stored type: 0 'i', 1 'f', 2 's'
constexpr const char kTypeCodes[] = {'i', 'f', 's'};

struct State {
    std::mutex mutex;
    std::map<std::string, Value> values;  // the in-memory table: what Get sees
    std::set<std::string> dirty;          // keys set or deleted since the last save
    bool clearAll = false;                // DeleteAll since the last save
    sqlite3* db = nullptr;
    std::string dataDir, storePath, copyPath;
    bool checkpointDue = false;  // something was saved since the last checkpoint, or none was made since Open
    bool memoryWarned = false;   // "Save without a store" is logged once
    bool saveFailLogged = false;
    bool checkpointFailLogged = false;
};

State& S() {
    static State* state = new State();  // never destroyed: other threads may read prefs during teardown
    return *state;
}

// Holds the state lock; log entries are written after it is released, so a log
// listener may use PlayerPrefs itself.
class Locked {
public:
    Locked() : s(S()), lock(s.mutex) {}
    ~Locked() {
        lock.unlock();
        for (auto& [type, text] : logs) Log::Write(type, text);
    }
    void Log(LogType type, std::string text) { logs.emplace_back(type, std::move(text)); }
    State& s;

private:
    std::unique_lock<std::mutex> lock;
    std::vector<std::pair<LogType, std::string>> logs;
};

enum class OpenResult { Ok, Damaged, Failed };

bool IsDamageCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

std::string DbError(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Runs the integrity check: SQLITE_ROW with its first line ("ok" when sound) in result.
int IntegrityCheck(sqlite3* db, std::string& result) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    result = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(st);
    return rc;
}

// The store is opened to be written; the last good copy only to be read, as it is.
enum class Use { Store, Copy };

// Opens path, checks it and loads the table into values. On failure closes the
// database and says whether the file itself is damaged (and so should be moved aside).
OpenResult OpenAndLoad(const std::string& path, Use use, sqlite3** out, std::map<std::string, Value>& values,
                       int& skipped, std::string& error) {
    sqlite3* db = nullptr;
    auto fail = [&](OpenResult result, int rc, const std::string& what) {
        error = what + ": " + DbError(db, rc);
        sqlite3_close(db);
        return result;
    };
    const int flags = use == Use::Store ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed, rc, "open");
    sqlite3_busy_timeout(db, 2000);

    std::string check;
    rc = IntegrityCheck(db, check);
    if (rc != SQLITE_ROW) return fail(IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed, rc, "integrity check");
    if (check != "ok") {
        error = "integrity check: " + check;
        sqlite3_close(db);
        return OpenResult::Damaged;
    }

    // From here an SQLITE_ERROR means the file holds something that is not our table.
    auto schemaFail = [&](int code, const char* what) {
        return fail((code & 0xff) == SQLITE_ERROR || IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed,
                    code, what);
    };
    if (use == Use::Store) {
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed, rc, "journal mode");
        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return schemaFail(rc, "create table");
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return schemaFail(rc, "read table");

    values.clear();
    skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const void* p = sqlite3_column_blob(st, col);
            return p ? std::string(static_cast<const char*>(p), sqlite3_column_bytes(st, col)) : std::string();
        };
        // Column types first: reading a column may convert it.
        int keyKind = sqlite3_column_type(st, 0), kind = sqlite3_column_type(st, 2);
        std::string key = text(0), type = text(1);
        if (keyKind != SQLITE_TEXT) {
            ++skipped;
        } else if (type == "i" && kind == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < INT_MIN || v > INT_MAX) ++skipped;
            else values[key] = static_cast<int>(v);
        } else if (type == "f" && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (type == "f" && kind == SQLITE_NULL) {  // SQLite stores NaN as NULL
            values[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (type == "s" && kind == SQLITE_TEXT) {
            values[key] = text(2);
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        values.clear();
        return schemaFail(rc, "read table");
    }
    if (out) *out = db;
    else sqlite3_close(db);
    return OpenResult::Ok;
}

// What the last good copy held when it was read as it is: Ok with the number of
// entries, or why not.
struct CopyRead {
    OpenResult result = OpenResult::Failed;
    size_t entries = 0;
    std::string error;
    bool Restorable() const { return result == OpenResult::Ok && entries > 0; }
};

CopyRead ReadCopy(const std::string& copyPath) {
    CopyRead read;
    if (!StoreFiles::Exists(copyPath)) {
        read.error = "missing";
        return read;
    }
    std::map<std::string, Value> values;
    int skipped = 0;
    read.result = OpenAndLoad(copyPath, Use::Copy, nullptr, values, skipped, read.error);
    read.entries = values.size();
    return read;
}

// Writes a copy of the open store to copyPath through SQLite's online backup: into
// a temporary file, switched to a single-file journal, flushed and renamed over the
// copy, so the copy is always a whole store.
bool WriteCopy(sqlite3* db, const std::string& copyPath, std::string& error) {
    const std::string temp = copyPath + ".tmp";
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp + suffix, ec);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            int finish = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finish : rc;
        }
    }
    // The backup takes the store's header, which asks for a write-ahead log; the
    // copy is a single file.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = "backup into " + temp + ": " + DbError(dest, rc);
    sqlite3_close(dest);
    if (rc != SQLITE_OK) {
        fs::remove(temp, ec);
        return false;
    }
    return StoreFiles::RenameDurably(temp, copyPath, error);
}

void CloseLocked(State& s) {
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.dataDir.clear();
    s.storePath.clear();
    s.copyPath.clear();
}

// The store that cannot be used as it is (problem says why, as "store <path>
// <problem>") makes way for the last good copy; with no sound copy a fresh store
// starts. The store is moved aside, or only removed when a copy of it was kept
// at keptAt already or when it is the empty one this Open made (existed false).
// The one error line names what was found and what was done. copy is what Open
// already read of the last good copy, if it did. False when nothing could be opened.
bool ReplaceStore(Locked& l, const std::string& problem, const std::string& keptAt, bool existed,
                  std::optional<CopyRead> copy) {
    State& s = l.s;
    std::string report = "PlayerPrefs: store " + s.storePath + " " + problem;
    std::error_code ec;
    if (existed && keptAt.empty()) {
        std::string moveError, moved = StoreFiles::MoveAside(s.storePath, moveError);
        if (moved.empty() && (StoreFiles::Exists(s.storePath) || StoreFiles::Exists(s.storePath + "-wal"))) {
            l.Log(LogType::Error, report + " and could not be moved aside (" + moveError + "); preferences stay in memory");
            return false;
        }
        if (!moved.empty()) report += "; moved it to " + moved;
    } else {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(s.storePath + suffix, ec);
        if (!keptAt.empty()) report += "; kept it at " + keptAt;
    }

    if (!copy) copy = ReadCopy(s.copyPath);
    if (copy->Restorable()) {
        std::string restoreError;
        if (StoreFiles::CopyDurably(s.copyPath, s.storePath, restoreError))
            report += "; restored the last good copy " + s.copyPath + " (" + std::to_string(copy->entries) + " entries)";
        else
            report += "; could not restore the last good copy (" + restoreError + "); started a fresh store";
    } else if (copy->result == OpenResult::Damaged) {
        std::string copyMoveError, copyMoved = StoreFiles::MoveAside(s.copyPath, copyMoveError);
        report += "; the last good copy " + s.copyPath + " is damaged too (" + copy->error + ")";
        report += copyMoved.empty() ? " and could not be moved aside (" + copyMoveError + ")" : "; moved it to " + copyMoved;
        report += "; started a fresh store";
    } else {
        report += "; no last good copy to restore; started a fresh store";
    }
    l.Log(LogType::Error, report);

    std::string error;
    int skipped = 0;
    if (OpenAndLoad(s.storePath, Use::Store, &s.db, s.values, skipped, error) != OpenResult::Ok) {
        l.Log(LogType::Error, "PlayerPrefs: cannot open store " + s.storePath + " (" + error +
                                  "); preferences stay in memory");
        return false;
    }
    return true;
}

void Set(const std::string& key, Value value) {
    Locked l;
    l.s.values[key] = std::move(value);
    l.s.dirty.insert(key);
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    Locked l;
    auto it = l.s.values.find(key);
    if (it == l.s.values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

enum class SaveResult { Saved, NothingToSave, Failed };

SaveResult SaveLocked(Locked& l) {
    State& s = l.s;
    if (!s.db) {
        if (!s.memoryWarned) l.Log(LogType::Warning, "PlayerPrefs: no store open; Save keeps preferences in memory only");
        s.memoryWarned = true;
        return SaveResult::Failed;
    }
    if (s.dirty.empty() && !s.clearAll) return SaveResult::NothingToSave;

    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && s.clearAll) rc = sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", -1, &put, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
    for (auto it = s.dirty.begin(); rc == SQLITE_OK && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = s.values.find(key);
        sqlite3_stmt* st = found == s.values.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (st == put) {
            const Value& v = found->second;
            sqlite3_bind_text(st, 2, &kTypeCodes[v.index()], 1, SQLITE_STATIC);
            if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
            else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, *f);
            else {
                auto& str = std::get<std::string>(v);
                sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string error = sqlite3_errmsg(s.db);
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);  // harmless when no transaction is open
        if (!s.saveFailLogged)
            l.Log(LogType::Error, "PlayerPrefs: saving " + s.storePath + " failed: " + error +
                                      "; the changes stay in memory and the next Save retries");
        s.saveFailLogged = true;
        return SaveResult::Failed;
    }
    s.dirty.clear();
    s.clearAll = false;
    s.saveFailLogged = false;
    s.checkpointDue = true;
    return SaveResult::Saved;
}

bool CheckpointLocked(Locked& l) {
    State& s = l.s;
    if (!s.checkpointDue) return true;
    auto failed = [&](const std::string& what) {
        if (!s.checkpointFailLogged) l.Log(LogType::Error, "PlayerPrefs: checkpoint of " + s.storePath + ": " + what);
        s.checkpointFailLogged = true;
        return false;
    };
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(std::string(sqlite3_errmsg(s.db)) + "; the saves stay in the write-ahead log");
    std::string check;
    rc = IntegrityCheck(s.db, check);
    if (rc != SQLITE_ROW || check != "ok")
        return failed("the store fails its integrity check (" + (rc == SQLITE_ROW ? check : DbError(s.db, rc)) +
                      "); the last good copy " + s.copyPath + " is kept as it was");
    std::string error;
    if (!WriteCopy(s.db, s.copyPath, error)) return failed("the last good copy was not replaced: " + error);
    s.checkpointDue = false;
    s.checkpointFailLogged = false;
    return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dataDir) {
    Locked l;
    State& s = l.s;
    if (!s.dirty.empty() || s.clearAll)
        l.Log(LogType::Warning, "PlayerPrefs: unsaved changes dropped by Open");
    CloseLocked(s);
    s.dataDir = dataDir;
    if (dataDir.empty()) {
        l.Log(LogType::Error, "PlayerPrefs: no data folder given; preferences stay in memory");
        return false;
    }
    s.storePath = (fs::path(dataDir) / "prefs.sqlite3").string();
    s.copyPath = s.storePath + ".last-good";
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        l.Log(LogType::Error, "PlayerPrefs: cannot create data folder " + dataDir + ": " + ec.message() +
                                  "; preferences stay in memory");
        return false;
    }

    // SQLite drops a damaged log without a word and overwrites it at the next write:
    // the files are looked at first, and what looks damaged is copied aside before
    // SQLite opens it.
    using Kind = StoreFiles::Finding::Kind;
    std::string problem;  // why the store is replaced, "" while it can be used as it is
    const bool existed = StoreFiles::Exists(s.storePath) || StoreFiles::Exists(s.storePath + "-wal");
    const StoreFiles::Finding finding = StoreFiles::Inspect(s.storePath);
    std::string keptAt, keepError;
    if (finding.kind == Kind::EmptyMainBesideWal) problem = "is damaged (" + finding.what + ")";
    if (finding.kind == Kind::MainDamaged || finding.kind == Kind::WalDamaged)
        keptAt = StoreFiles::CopyAside(s.storePath, keepError);

    std::string error;
    int skipped = 0;
    bool repaired = false;
    std::optional<CopyRead> copy;  // read here only when the store opens empty
    if (problem.empty()) {
        switch (OpenAndLoad(s.storePath, Use::Store, &s.db, s.values, skipped, error)) {
            case OpenResult::Failed:
                l.Log(LogType::Error, "PlayerPrefs: cannot open store " + s.storePath + " (" + error +
                                          "); preferences stay in memory");
                return false;
            case OpenResult::Damaged:
                problem = "is damaged (" + (finding.kind == Kind::Sound ? "" : finding.what + "; ") + error + ")";
                break;
            case OpenResult::Ok:
                if (s.values.empty()) copy = ReadCopy(s.copyPath);
                if (copy && copy->Restorable()) {
                    problem = (finding.kind == Kind::Sound ? "" : "is damaged (" + finding.what + ") and ") +
                              std::string(existed ? "opens empty" : "is missing") + " while the last good copy " +
                              s.copyPath + " holds " + std::to_string(copy->entries) + " entries";
                    sqlite3_close(s.db);
                    s.db = nullptr;
                } else if (finding.kind != Kind::Sound) {
                    // The store opened whole in spite of what was found: SQLite keeps
                    // every commit of the log up to a damage in it, and reads every page
                    // the log holds from the log. That is never less than the last
                    // checkpoint, so it is kept, and a checkpoint writes it back whole.
                    l.Log(LogType::Error, "PlayerPrefs: store " + s.storePath + " is damaged (" + finding.what + "); " +
                                              (keptAt.empty() ? "could not keep a copy (" + keepError + ")"
                                                              : "kept a copy of it at " + keptAt) +
                                              "; opened what it still holds whole and wrote that back with a checkpoint");
                    repaired = true;
                }
                break;
        }
    }
    if (!problem.empty() && !ReplaceStore(l, problem, keptAt, existed, copy)) return false;
    if (skipped > 0)
        l.Log(LogType::Warning, "PlayerPrefs: skipped " + std::to_string(skipped) + " malformed entries in " +
                                    s.storePath);
    s.checkpointDue = true;
    s.memoryWarned = false;
    s.saveFailLogged = false;
    s.checkpointFailLogged = false;
    if (repaired) CheckpointLocked(l);
    return true;
}

void PlayerPrefs::Close() {
    Locked l;
    CloseLocked(l.s);
}

bool PlayerPrefs::IsOpen() {
    Locked l;
    return l.s.db != nullptr;
}

std::string PlayerPrefs::DataDir() {
    Locked l;
    return l.s.dataDir;
}

std::string PlayerPrefs::StorePath() {
    Locked l;
    return l.s.storePath;
}

std::string PlayerPrefs::LastGoodCopyPath() {
    Locked l;
    return l.s.copyPath;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Locked l;
    return l.s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Locked l;
    l.s.values.erase(key);
    l.s.dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
    Locked l;
    l.s.values.clear();
    l.s.dirty.clear();
    l.s.clearAll = true;
}

bool PlayerPrefs::Save() {
    Locked l;
    const SaveResult result = SaveLocked(l);
    // An emptied store is a checkpoint at once: Open would otherwise take it for a
    // lost one and bring the last good copy back.
    if (result == SaveResult::Saved && l.s.values.empty()) CheckpointLocked(l);
    return result != SaveResult::Failed;
}

bool PlayerPrefs::Checkpoint() {
    Locked l;
    return SaveLocked(l) != SaveResult::Failed && CheckpointLocked(l);
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "pelloquin").string();  // XDG ignores a relative XDG_DATA_HOME
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return (fs::path(home) / ".local" / "share" / "pelloquin").string();
}

}  // namespace engine
