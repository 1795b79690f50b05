#pragma once
// The key-value preference store: strings, ints and floats by key, kept in SQLite
// in the player's data folder. Writes stay in memory until Save, which commits
// them in one transaction, so a crash keeps the last save whole.
//
// A key holds one type at a time: a Get of another type returns the default, a
// Set of another type replaces it. Before Open (or when Open fails) the store is
// in memory only and Save returns false. All functions are thread-safe.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store in dataDir. A file that is not a database or is
    // damaged is moved aside (kept, never deleted) with a logged error and a fresh
    // store starts. Returns false only when no store could be opened at all; the
    // game then runs on an in-memory store. The file is dataDir/prefs.sqlite3 (the
    // folder is created when missing). Open starts from what the file holds:
    // earlier unsaved changes (in memory, or of a store already open) are dropped
    // with a warning.
    static bool Open(const std::string& dataDir);
    // Saves nothing; drops unsaved changes and closes the database. The store is
    // then empty and in memory only, as before Open.
    static void Close();
    static bool IsOpen();
    // The folder and file of the last Open ("" before Open and after Close).
    static std::string DataDir();
    static std::string StorePath();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits every change since the last save (sets and deletes) in one
    // transaction. False when no store is open or the commit failed; the changes
    // then stay in memory and a later Save retries them.
    static bool Save();
};

// $XDG_DATA_HOME/pelloquin, else $HOME/.local/share/pelloquin.
std::string DefaultDataDir();

}  // namespace engine
