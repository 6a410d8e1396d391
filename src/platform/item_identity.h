// What an item is, beyond its name and its inode number: both are reused
// (a file written after another was removed often gets its number; a FUSE
// stick numbers its files afresh at every mount). Every decision to delete
// one of two copies is made here, on all that was recorded, and only where
// the other copy is proven to be there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_system.h"

namespace orvella::fs {

// The facts a transfer records of an item. A fact not recorded is not
// compared; too few facts prove nothing.
struct Identity {
  enum Field : std::uint8_t { Dev = 1, Ino = 2, Size = 4, Mtime = 8, Ctime = 16, Btime = 32, Target = 64 };
  std::uint8_t known = 0;  // Field bits
  std::uint64_t dev = 0, ino = 0, size = 0;
  std::int64_t mtimeNs = 0, ctimeNs = 0, btimeNs = 0;
  std::uint64_t targetHash = 0;  // a link's target

  bool has(Field f) const { return (known & f) != 0; }
  bool empty() const { return known == 0; }
  void set(Field f) { known = static_cast<std::uint8_t>(known | f); }
  void clear(Field f) { known = static_cast<std::uint8_t>(known & ~f); }
};

// What the volume holding an item can promise.
struct VolumeTraits {
  // An inode number names one item for as long as the volume is mounted
  // and from mount to mount (ext4, xfs, btrfs, tmpfs, ...; not FUSE, FAT).
  bool stableInodes = false;
  // syncfs() of the volume makes everything written to it durable. FUSE
  // sticks take it without flushing anything: there every file is synced
  // on its own.
  bool wholeSyncReachesDisk = false;
  // The step of the times it keeps (FAT 2 s, exFAT 10 ms); 0: nanoseconds.
  std::int64_t timeStepNs = 0;
};
VolumeTraits volumeTraitsOf(int fd);
VolumeTraits volumeTraitsAt(const std::string& path);

// All facts of an item as they are now (`withCtime`: the change time too,
// for an item the transfer itself does not touch). Links get their target.
Identity identityOf(const ItemStat& st, bool withCtime);
bool identityAt(const std::string& path, Identity& out, ItemStat* st = nullptr);
// The same of the entry `name` of the folder open as `dirFd`.
bool identityAt(int dirFd, const char* name, Identity& out, ItemStat* st = nullptr);

enum class Match : std::uint8_t { Same, Different, Unprovable };
// Compares what was recorded with what is there now. Different as soon as
// one fact differs (times within the volume's step); Unprovable when the
// record lacks the inode, size or time, or when the volume cannot vouch
// for its inode numbers (they are then not compared at all).
Match compareIdentity(const Identity& recorded, const Identity& now, const VolumeTraits& volume);

// The very item seen moments ago on the same mount: every fact known to
// both equal, exactly, the inode included. What a delete decided now rests on.
bool unchangedSince(const Identity& recorded, const Identity& now);

// Whether edits show in the times of files on the volume of `fd`: not on
// FUSE sticks (one driver keeps a file's time through a write, another
// moves it by exactly its 2 s step) nor where inode numbers do not hold.
bool editsShowInTimes(int fd);

// The same bytes in the open file `fd` (from its start) and the file at
// `path`. Read in chunks; `goOn` is asked between them, and false gives false.
bool sameBytes(int fd, const std::string& path, const std::function<bool()>& goOn = {});

// The same bytes in two regular files (links: the same target). Read in
// chunks; `goOn` is asked between them, and false gives false.
bool sameContent(const std::string& a, const std::string& b, const std::function<bool()>& goOn = {});

// Removes the file or link at `path` only while it is still the item
// `expected` (device, inode, size, times; taken just before, when the
// decision was made): ESTALE when it changed, ENOENT when it is gone.
int removeIfUnchanged(const std::string& path, const Identity& expected);

// What became of the source of a move once its copy was durable.
enum class SourceFate : std::uint8_t {
  Removed,    // it was still the item copied, where it was: it is gone now
  Changed,    // written to since it was copied: it stays, the copy is stale
  Elsewhere,  // renamed or moved away meanwhile: it lives on under another name
  Vanished,   // removed meanwhile: the copy is all there is
  Unknown,    // gone from its place, and the volume cannot tell where to
  Failed,     // it could not be removed (`err`)
};
struct SourceRemoval {
  SourceFate fate = SourceFate::Failed;
  int err = 0;
};
// Removes the source of a move whose copy (at `copyPath`) is durable: only
// while `path` still holds the inode open as `fd` and that inode is still
// as `copied` says (size, modification and change times to the
// nanosecond), or, where edits do not show in times, holds the copy's bytes.
SourceRemoval removeMovedSource(const std::string& path, int fd, const Identity& copied,
                                const std::string& copyPath);

// The 64-bit FNV-1a hash of a link's target.
std::uint64_t targetHash(const std::string& target);

}  // namespace orvella::fs
