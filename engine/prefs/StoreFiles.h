#pragma once
// The preference store's files as files: the checks made before SQLite opens them
// (SQLite itself drops a damaged write-ahead log without a word), and the moves and
// copies that keep a damaged store aside and put the last good copy in its place.
#include <string>

namespace engine {

class StoreFiles {
public:
    struct Finding {
        enum class Kind {
            Sound,               // nothing wrong that the files show
            EmptyMainBesideWal,  // the main file is missing or empty while its log holds data
            MainDamaged,         // the main file does not start as a database does
            WalDamaged,          // the log lost committed frames or is not a log at all
        };
        Kind kind = Kind::Sound;
        std::string what;  // for the log: what was found
    };

    // Looks at store, store-wal and store-shm. A main file must begin with SQLite's
    // header (a log that holds every page can still make up for it). The
    // shared-memory index (left behind by a process that did not close the store)
    // records how many frames were committed and their checksum; a log that no
    // longer holds them is damaged, as is a log whose header is not valid or whose
    // checksum chain breaks before later committed frames of its generation.
    static Finding Inspect(const std::string& storePath);

    // Renames store and its -wal, -shm and -journal files to
    // store.damaged-<time>[-n] (+ the same suffixes). Returns the new name of the
    // store, or "" when nothing could be moved (error says why).
    static std::string MoveAside(const std::string& storePath, std::string& error);
    // The same names as MoveAside, but copies: the store stays where it is.
    static std::string CopyAside(const std::string& storePath, std::string& error);

    // Copies from to a temporary name beside to, flushes it to the disk and renames
    // it over to, so that to is always either the old file or the whole new one.
    static bool CopyDurably(const std::string& from, const std::string& to, std::string& error);
    // Flushes a file written by someone else (SQLite) and renames it over to.
    static bool RenameDurably(const std::string& from, const std::string& to, std::string& error);

    static bool Exists(const std::string& path);
    // The size in bytes, -1 when the file is missing.
    static long long Size(const std::string& path);
};

}  // namespace engine
