#pragma once
// The key-value preference store: strings, ints and floats by key, kept in SQLite
// in the player's data folder. Writes stay in memory until Save, which commits
// them in one transaction to the store's write-ahead log, so a crash keeps the last
// save whole. Checkpoint, at the moments that matter, also writes the log into the
// main file and refreshes a last good copy of the store beside it, which Open puts
// back when the store it finds is damaged or lost.
//
// A key holds one type at a time: a Get of another type returns the default, a
// Set of another type replaces it. Before Open (or when Open fails) the store is
// in memory only and Save returns false. All functions are thread-safe.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store in dataDir: dataDir/prefs.sqlite3 (the folder is
    // created when missing), its log prefs.sqlite3-wal and the last good copy
    // prefs.sqlite3.last-good. A store that cannot be used as it is, is moved aside
    // with its log (kept, never deleted, as prefs.sqlite3.damaged-<time>), one
    // logged error names what was found, and the last good copy takes its place (a
    // fresh store starts when there is none; a damaged copy is moved aside too):
    // - a store that is not a database, is damaged or holds another table;
    // - a main file that is missing or empty beside a log that holds data;
    // - a store that opens empty while the last good copy holds entries.
    // A log that lost committed saves (cut, overwritten, altered) is copied aside
    // with a logged error, and the store opens with what the main file and the whole
    // part of the log hold, which is never less than the last checkpoint. A new
    // player (no store, no copy) starts fresh without an error. Returns false only
    // when no store could be opened at all; the game then runs on an in-memory
    // store. Open starts from what the files hold: earlier unsaved changes (in
    // memory, or of a store already open) are dropped with a warning.
    static bool Open(const std::string& dataDir);
    // Saves nothing; drops unsaved changes and closes the database. The store is
    // then empty and in memory only, as before Open.
    static void Close();
    static bool IsOpen();
    // The folder and file of the last Open ("" before Open and after Close).
    static std::string DataDir();
    static std::string StorePath();
    static std::string LastGoodCopyPath();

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
    // then stay in memory and a later Save retries them. A save that leaves the
    // store empty is also a checkpoint, so that the empty store is what Open finds.
    static bool Save();
    // Saves, then writes the log into the main file (a truncating checkpoint) and,
    // when the store then passes its integrity check, replaces the last good copy
    // with a copy of it (written under a temporary name, flushed, renamed). It
    // writes the whole store, so it belongs to the save points that matter (a
    // level's records, a wallet change, pause, quit), not to every frame. With
    // nothing saved since the last checkpoint it only saves. False when the save
    // or any step failed (logged once until one succeeds); the next call retries.
    static bool Checkpoint();
};

// $XDG_DATA_HOME/pelloquin, else $HOME/.local/share/pelloquin.
std::string DefaultDataDir();

}  // namespace engine
