/*
 * Judges a SQLite store by the raw bytes of its files, and moves, copies or replaces those files.
 * Inspect checks the main file's header, walks the log's checksum chain and compares the result
 * with the index in the -shm file. It only reads, and has to run before SQLite opens the store,
 * because opening may change the log and index it takes as evidence. Files set aside get an unused
 * name that their log shares; files put in place are flushed first and then renamed. Failures come
 * back as a text in error or in the Finding.
 */
#include "engine/prefs/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/DurableFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The write-ahead log and its shared-memory index as SQLite lays them out
// (sqlite.org/walformat.html, fileformat2.html#walformat).
constexpr std::uint32_t kWalMagic = 0x377f0682;  // | 1: checksums over big-endian words
constexpr std::uint32_t kWalVersion = 3007000;
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr size_t kIndexHeaderSize = 48;  // kept twice at the start of the -shm file

enum class Order { Big, Little, Native };

// Reads four bytes in the given order: 00 00 10 00 is 4096 as Big and 1048576 as Little. Native
// takes the host's order, which the shared-memory index uses; memcpy keeps the read valid at an
// unaligned address.
std::uint32_t Word(const unsigned char* p, Order order) {
    switch (order) {
        case Order::Big: return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        case Order::Little: return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        case Order::Native: break;
    }
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

struct Checksum {
    std::uint32_t s1 = 0, s2 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's running checksum over 8-byte steps; n is a multiple of 8.
void Add(Checksum& c, const unsigned char* p, size_t n, Order order) {
    // Each sum feeds the other, so swapped words change the result, and unsigned overflow wraps as
    // the format expects. From zero, the words 1, 2 give s1 = 1, s2 = 3; the words 3, 4 then give
    // s1 = 7, s2 = 14. Because c carries over, one checksum can run across separate buffers.
    for (size_t i = 0; i + 8 <= n; i += 8) {
        c.s1 += Word(p + i, order) + c.s2;
        c.s2 += Word(p + i + 4, order) + c.s1;
    }
}

// A file that cannot be opened reads as empty, which ScanWal then reports as having no valid
// header.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const unsigned char* Bytes(const std::string& s, size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

// chain[n - 1] belongs to frame n, so chain.size() is the number of frames that hold from the
// start of the log. With headerValid false the other members keep their defaults.
struct WalScan {
    bool headerValid = false;
    std::uint32_t pageSize = 0;
    std::string salt;            // the 8 salt bytes of this log generation
    std::vector<Checksum> chain;  // the running checksum after each frame of the unbroken chain
    size_t brokenAt = 0;          // the first frame that fails its checksum (1-based), 0: none
    bool committedAfterBreak = false;
};

WalScan ScanWal(const std::string& wal) {
    WalScan scan;
    if (wal.size() < kWalHeaderSize) return scan;
    // The header's fields are big-endian whatever the magic says; its low bit only picks the word
    // order for summing.
    const std::uint32_t magic = Word(Bytes(wal), Order::Big);
    const std::uint32_t pageSize = Word(Bytes(wal, 8), Order::Big);
    if ((magic & ~1u) != kWalMagic || Word(Bytes(wal, 4), Order::Big) != kWalVersion) return scan;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, 5000 & 4999 is not.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return scan;
    const Order order = magic & 1 ? Order::Big : Order::Little;
    Checksum running;
    // The sum covers the 24 bytes before the stored one, salt included, and running then goes on
    // into the first frame. Every frame's checksum therefore depends on this header and on all
    // frames before it.
    Add(running, Bytes(wal), 24, order);
    if (running != Checksum{Word(Bytes(wal, 24), Order::Big), Word(Bytes(wal, 28), Order::Big)}) return scan;
    scan.headerValid = true;
    scan.pageSize = pageSize;
    scan.salt = wal.substr(16, 8);

    const size_t frameSize = kFrameHeaderSize + pageSize;
    // Only whole frames are visited. With 4096-byte pages a frame takes 4120 bytes, so frame 1
    // starts at 32 and frame 2 at 4152; a tail cut short ends the loop without counting as a
    // break.
    for (size_t at = kWalHeaderSize, frame = 1; at + frameSize <= wal.size(); at += frameSize, ++frame) {
        const unsigned char* header = Bytes(wal, at);
        const bool ours = wal.compare(at + 8, 8, scan.salt) == 0;
        if (scan.brokenAt) {
            // Frames written after the break: a torn last write leaves none of this
            // generation behind it, let alone a commit.
            if (ours && Word(header + 4, Order::Big) != 0) scan.committedAfterBreak = true;
            // The chain cannot be picked up again after a break, so later frames are judged by
            // salt and commit mark alone.
            continue;
        }
        if (!ours) break;  // the rest is an older generation, overwritten in part
        // Summed on a copy, so that a failing frame leaves running at the last good one. The salt
        // and the stored checksum in the frame header are left out of the sum.
        Checksum next = running;
        Add(next, header, 8, order);
        Add(next, header + kFrameHeaderSize, pageSize, order);
        if (Word(header, Order::Big) == 0 ||
            next != Checksum{Word(header + 16, Order::Big), Word(header + 20, Order::Big)}) {
            scan.brokenAt = frame;
            continue;
        }
        running = next;
        scan.chain.push_back(running);
    }
    return scan;
}

struct WalIndex {
    bool valid = false;
    std::uint32_t committedFrames = 0;
    std::string salt;
    Checksum lastFrame;
};

// The index header a process keeps in -shm while the store is open: only a header
// whose two copies agree and whose checksum holds is taken as evidence.
WalIndex ReadIndex(const std::string& shmPath) {
    WalIndex index;
    std::ifstream in(shmPath, std::ios::binary);
    std::string head(2 * kIndexHeaderSize, '\0');
    // A missing file, or one too short for both header copies (96 bytes), gives an index that is
    // not valid, and the log is then judged by itself.
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return index;
    if (head.compare(0, kIndexHeaderSize, head, kIndexHeaderSize, kIndexHeaderSize) != 0) return index;
    const unsigned char* h = Bytes(head);
    if (Word(h, Order::Native) != kWalVersion || h[12] != 1) return index;
    Checksum sum;
    Add(sum, h, 40, Order::Native);
    if (sum != Checksum{Word(h + 40, Order::Native), Word(h + 44, Order::Native)}) return index;
    index.valid = true;
    index.committedFrames = Word(h + 16, Order::Native);
    index.lastFrame = {Word(h + 24, Order::Native), Word(h + 28, Order::Native)};
    // Kept as raw bytes, like the log's salt, so the two compare without regard to byte order.
    index.salt = head.substr(32, 8);
    return index;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // UTC keeps the names in order across time zone and clock changes.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// path.damaged-<timestamp>, with -n added until neither it nor its log exists.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + Timestamp();
    std::string target = base;
    for (int n = 1; StoreFiles::Exists(target) || StoreFiles::Exists(target + "-wal") ||
                    StoreFiles::Exists(target + "-shm");
         ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

bool SyncFile(const std::string& path, std::string& error) {
    // A read-only descriptor is enough: fsync flushes the file's data, including what was written
    // through descriptors closed since.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = "cannot flush " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// A rename is only durable once its folder is flushed too.
void SyncFolderOf(const std::string& path) { engine::SyncFolder(fs::path(path).parent_path()); }

// What is wrong with the log, "" when nothing shows.
std::string InspectWal(const std::string& walPath, long long walSize, const std::string& shmPath) {
    // The index first: a live writer only ever adds to the log after it.
    const WalIndex index = ReadIndex(shmPath);
    // Size gives -1 for a missing log and 0 for an empty one; both leave an empty scan, which is a
    // problem only if the index records commits.
    const WalScan scan = walSize > 0 ? ScanWal(ReadAll(walPath)) : WalScan{};
    const std::string log = "the write-ahead log " + walPath + " ";
    if (walSize > 0 && !scan.headerValid) return log + "has no valid header (" + std::to_string(walSize) + " bytes)";
    if (scan.committedAfterBreak)
        return log + "fails its checksum at frame " + std::to_string(scan.brokenAt) + ", before later committed frames";
    // Without committed frames in a usable index, a broken tail with no commit after it passes as
    // an ordinary interrupted write.
    if (!index.valid || index.committedFrames == 0) return "";
    const std::string frames = std::to_string(index.committedFrames) + " committed frames";
    if (walSize <= 0) return log + "is " + (walSize < 0 ? "missing" : "empty") + " while its index records " + frames;
    if (scan.salt != index.salt) return log + "is not the log its index describes";
    // Only too few frames count as loss. With 10 recorded, a chain of 7 is reported, while a chain
    // of 12 passes on to the comparison at frame 10. This test also keeps the subscript below
    // within the chain.
    if (scan.chain.size() < index.committedFrames)
        return log + "holds only " + std::to_string(scan.chain.size()) + " of the " + frames + " its index records" +
               (scan.brokenAt ? " (frame " + std::to_string(scan.brokenAt) + " fails its checksum)" : "");
    if (scan.chain[index.committedFrames - 1] != index.lastFrame)
        return log + "does not match its index at frame " + std::to_string(index.committedFrames);
    return "";
}

}  // namespace

StoreFiles::Finding StoreFiles::Inspect(const std::string& storePath) {
    const std::string walPath = storePath + "-wal";
    const long long mainSize = Size(storePath), walSize = Size(walPath);
    // Comes first because the main file's header cannot be read here. With no log data either, an
    // absent or empty main file is no problem in itself, as for a new player.
    if (walSize > 0 && mainSize <= 0)
        return {Finding::Kind::EmptyMainBesideWal,
                std::string(mainSize < 0 ? "the main file is missing" : "the main file is empty (0 bytes)") +
                    " beside a write-ahead log of " + std::to_string(walSize) + " bytes"};

    std::string mainProblem;
    if (mainSize > 0) {
        std::ifstream in(storePath, std::ios::binary);
        std::string head(16, '\0');
        // The explicit length takes in the terminating zero; without it the expected text would
        // have 15 characters and never match. A file shorter than 16 bytes fails the read and
        // counts as having no header.
        if (!in.read(head.data(), 16) || head != std::string("SQLite format 3\0", 16))
            mainProblem = "the main file has no database header";
    }
    const std::string walProblem = InspectWal(walPath, walSize, storePath + "-shm");
    // Damage to the main file decides the kind even when the log is damaged too; the log's problem
    // is then added to the text.
    if (!mainProblem.empty())
        return {Finding::Kind::MainDamaged, mainProblem + (walProblem.empty() ? "" : "; " + walProblem)};
    if (!walProblem.empty()) return {Finding::Kind::WalDamaged, walProblem};
    return {};
}

std::string StoreFiles::MoveAside(const std::string& storePath, std::string& error) {
    const std::string target = AsideName(storePath);
    bool moved = false;
    std::error_code ec;
    // SQLite finds a log by the name of its database, so the files take the same target name and
    // remain usable together.
    for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
        if (!Exists(storePath + suffix)) continue;
        fs::rename(storePath + suffix, target + suffix, ec);
        // Files renamed before the failure stay under the new name, so after "" the caller has to
        // look at what is left at the old path, as ReplaceStore does.
        if (ec) {
            error = "cannot rename " + storePath + suffix + ": " + ec.message();
            return "";
        }
        moved = true;
    }
    if (!moved) {
        error = "no file to move";
        return "";
    }
    SyncFolderOf(storePath);
    return target;
}

// Leaves the originals in place, so the store can still be opened after its evidence is kept.
std::string StoreFiles::CopyAside(const std::string& storePath, std::string& error) {
    const std::string target = AsideName(storePath);
    std::error_code ec;
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        if (!Exists(storePath + suffix)) continue;
        fs::copy_file(storePath + suffix, target + suffix, ec);
        if (ec) {
            error = "cannot copy " + storePath + suffix + ": " + ec.message();
            return "";
        }
    }
    return target;
}

bool StoreFiles::CopyDurably(const std::string& from, const std::string& to, std::string& error) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the target in one step. A leftover from an interrupted run is overwritten.
    const std::string temp = to + ".tmp";
    std::error_code ec;
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        // The message is built before the removal, which reuses ec.
        error = "cannot copy " + from + " to " + temp + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return RenameDurably(temp, to, error);
}

bool StoreFiles::RenameDurably(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    // Flushed before the rename, or a crash could leave the final name on contents that never
    // reached the disk. The function takes over from: on failure it is deleted and the old target
    // stays.
    if (!SyncFile(from, error)) {
        fs::remove(from, ec);
        return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
        error = "cannot rename " + from + " to " + to + ": " + ec.message();
        fs::remove(from, ec);
        return false;
    }
    SyncFolderOf(to);
    return true;
}

bool StoreFiles::Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a name in use.
    return fs::exists(fs::symlink_status(path, ec));
}

long long StoreFiles::Size(const std::string& path) {
    std::error_code ec;
    // Anything but a regular file gives -1, which callers treat as missing, apart from 0 for
    // empty.
    if (!fs::is_regular_file(path, ec)) return -1;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
}

}  // namespace engine
