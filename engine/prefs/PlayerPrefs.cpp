#include "engine/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/log/Log.h"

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
    std::string dataDir, storePath;
    bool memoryWarned = false;  // "Save without a store" is logged once
    bool saveFailLogged = false;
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

// Opens path, checks it and loads the table into values. On failure closes the
// database and says whether the file itself is damaged (and so should be moved aside).
OpenResult OpenAndLoad(const std::string& path, sqlite3** out, std::map<std::string, Value>& values,
                       int& skipped, std::string& error) {
    sqlite3* db = nullptr;
    auto fail = [&](OpenResult result, int rc, const std::string& what) {
        error = what + ": " + DbError(db, rc);
        sqlite3_close(db);
        return result;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed, rc, "open");
    sqlite3_busy_timeout(db, 2000);

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::string check = rc == SQLITE_ROW && sqlite3_column_text(st, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed, rc, "integrity check");
    if (check != "ok") {
        error = "integrity check: " + check;
        sqlite3_close(db);
        return OpenResult::Damaged;
    }

    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed, rc, "journal mode");
    // From here an SQLITE_ERROR means the file holds something that is not our table.
    auto schemaFail = [&](int code, const char* what) {
        return fail((code & 0xff) == SQLITE_ERROR || IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed,
                    code, what);
    };
    rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return schemaFail(rc, "create table");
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
    *out = db;
    return OpenResult::Ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames path (and its journal files, kept beside it under the matching name)
// to path.damaged-<timestamp>[-n]. Returns the new name, or "" when it failed.
std::string MoveAside(const std::string& path, std::string& error) {
    std::string base = path + ".damaged-" + Timestamp(), target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

void CloseLocked(State& s) {
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.dataDir.clear();
    s.storePath.clear();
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
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        l.Log(LogType::Error, "PlayerPrefs: cannot create data folder " + dataDir + ": " + ec.message() +
                                  "; preferences stay in memory");
        return false;
    }
    std::string error;
    int skipped = 0;
    OpenResult result = OpenAndLoad(s.storePath, &s.db, s.values, skipped, error);
    if (result == OpenResult::Damaged) {
        std::string moveError, moved = MoveAside(s.storePath, moveError);
        if (moved.empty()) {
            l.Log(LogType::Error, "PlayerPrefs: store " + s.storePath + " is damaged (" + error +
                                      ") and could not be moved aside (" + moveError + "); preferences stay in memory");
            return false;
        }
        l.Log(LogType::Error, "PlayerPrefs: store " + s.storePath + " is damaged (" + error + "); moved it to " +
                                  moved + " and started a fresh store");
        result = OpenAndLoad(s.storePath, &s.db, s.values, skipped, error);
    }
    if (result != OpenResult::Ok) {
        l.Log(LogType::Error, "PlayerPrefs: cannot open store " + s.storePath + " (" + error +
                                  "); preferences stay in memory");
        return false;
    }
    if (skipped > 0)
        l.Log(LogType::Warning, "PlayerPrefs: skipped " + std::to_string(skipped) + " malformed entries in " +
                                    s.storePath);
    s.memoryWarned = false;
    s.saveFailLogged = false;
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
    State& s = l.s;
    if (!s.db) {
        if (!s.memoryWarned) l.Log(LogType::Warning, "PlayerPrefs: no store open; Save keeps preferences in memory only");
        s.memoryWarned = true;
        return false;
    }
    if (s.dirty.empty() && !s.clearAll) return true;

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
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    s.saveFailLogged = false;
    return true;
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
