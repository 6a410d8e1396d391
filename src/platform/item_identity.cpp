/*
 * Gathers the facts that tell one file, directory or link from another, compares them with facts
 * taken at another time, and unlinks a file only after such a comparison. Facts flow from a stat
 * call through identityOf into an Identity, whose known bits decide which fields may be compared
 * at all. compareIdentity makes allowance for rounded times and unreliable inode numbers as the
 * VolumeTraits direct, while unchangedSince wants exact equality and stands before both removals.
 * Where a volume's times may hide an edit, removeMovedSource also reads the bytes through
 * sameBytes.
 */
#include "platform/item_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/fd.h"
#include "platform/file_system_internal.h"

namespace orvella::fs {

namespace {

// Volume kinds by their statfs magic number.
constexpr long kExt4 = 0xEF53, kXfs = 0x58465342, kBtrfs = 0x9123683E, kTmpfs = 0x01021994,
               kF2fs = static_cast<long>(0xF2F52010), kMsdos = 0x4d44, kExfat = 0x2011BAB0,
               kFuse = 0x65735546;

// Callers pass 0 when statfs fails, which lands in the default case: inode numbers not trusted, no
// whole-volume sync, 2 s times. An unknown volume thus gets the weakest promises.
VolumeTraits traitsOfType(long type) {
  VolumeTraits t;
  switch (type) {
    case kExt4:
    case kXfs:
    case kBtrfs:
    case kTmpfs:
    case kF2fs:
      t.stableInodes = true;
      t.wholeSyncReachesDisk = true;
      break;
    case kExfat:
      // Only the step is set: both flags keep their false defaults, so compareIdentity leaves
      // exFAT inode numbers out.
      t.timeStepNs = 10'000'000;
      break;
    case kMsdos:
    case kFuse:
    default:
      // Anything we cannot vouch for is taken to keep FAT's 2 s times.
      t.timeStepNs = 2'000'000'000;
      break;
  }
  return t;
}

// A time recorded against one read now. Besides the volume's own step, a
// time read now in whole 10 ms may be one the file system rounded once
// more when it wrote it out (FAT keeps 2 s, exFAT 10 ms, though both
// report finer times until then).
bool withinStep(std::int64_t recorded, std::int64_t now, std::int64_t step) {
  if (recorded == now) return true;
  const std::int64_t diff = recorded > now ? recorded - now : now - recorded;
  constexpr std::int64_t kCoarse = 10'000'000, kFatStep = 2'000'000'000;
  // With step 0, recorded 5,001,234,567 and now 4,000,000,000 match: now is a whole multiple of 10
  // ms and the gap is under 2 s. With now 4,000,000,001 they do not. Only `now` is tested for
  // roundness, so the two arguments must not be swapped.
  return (step > 0 && diff <= step) || (now % kCoarse == 0 && diff <= kFatStep);
}

bool readLinkTarget(int dirFd, const char* path, std::string& target) {
  target.assign(256, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(dirFd, path, target.data(), target.size());
    if (n < 0) return false;
    // readlinkat cuts a long target without an error, so a result that fills the buffer may be
    // incomplete. A target of exactly 256 bytes is read again with 512.
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return true;
    }
    if (target.size() > (1u << 20)) return false;
    target.resize(target.size() * 2);
  }
}

bool readLinkTarget(const std::string& path, std::string& target) {
  return readLinkTarget(AT_FDCWD, path.c_str(), target);
}

}  // namespace

VolumeTraits volumeTraitsOf(int fd) {
  struct statfs sf {};
  if (::fstatfs(fd, &sf) != 0) return traitsOfType(0);
  return traitsOfType(static_cast<long>(sf.f_type));
}

VolumeTraits volumeTraitsAt(const std::string& path) {
  struct statfs sf {};
  // c_str() would end at an embedded NUL and ask about a different, shorter path.
  if (path.find('\0') != std::string::npos || ::statfs(path.c_str(), &sf) != 0) return traitsOfType(0);
  return traitsOfType(static_cast<long>(sf.f_type));
}

std::uint64_t targetHash(const std::string& target) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : target) {
    // Without the cast, a signed char above 0x7F would be sign-extended and flip the upper bits of
    // the hash too.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// The link target is not filled in here, since reading it takes a path; identityAt adds it.
Identity identityOf(const ItemStat& st, bool withCtime) {
  Identity id;
  id.dev = st.dev;
  id.ino = st.ino;
  id.size = st.size;
  id.mtimeNs = st.mtimeNs;
  id.known = Identity::Dev | Identity::Ino | Identity::Size | Identity::Mtime;
  if (withCtime) {
    id.ctimeNs = st.ctimeNs;
    id.set(Identity::Ctime);
  }
  // Without its bit, a missing birth time is skipped in comparisons instead of being compared as
  // 0.
  if (st.hasBtime) {
    id.btimeNs = st.btimeNs;
    id.set(Identity::Btime);
  }
  return id;
}

bool identityAt(const std::string& path, Identity& out, ItemStat* stOut) {
  if (path.find('\0') != std::string::npos) {
    // removeIfUnchanged returns errno as its result, so this failure has to set it.
    errno = EINVAL;
    return false;
  }
  return identityAt(AT_FDCWD, path.c_str(), out, stOut);
}

bool identityAt(int dirFd, const char* name, Identity& out, ItemStat* stOut) {
  ItemStat st;
  if (!statItemAt(dirFd, name, st)) return false;
  out = identityOf(st, true);
  if (st.type == ItemType::Link) {
    std::string target;
    // An unreadable target does not fail the call; the Target bit just stays unset.
    // compareIdentity then answers Unprovable if the other side has one and nothing else differs.
    if (readLinkTarget(dirFd, name, target)) {
      out.targetHash = targetHash(target);
      out.set(Identity::Target);
    }
  }
  if (stOut) *stOut = st;
  return true;
}

Match compareIdentity(const Identity& given, const Identity& now, const VolumeTraits& volume) {
  // Where inode numbers change from mount to mount, they tell nothing apart.
  Identity recorded = given;
  if (!volume.stableInodes) {
    recorded.clear(Identity::Dev);
    recorded.clear(Identity::Ino);
  }
  // Captures `recorded` by reference, so facts cleared from it are no longer compared.
  const auto differs = [&](Identity::Field f, auto a, auto b) {
    return recorded.has(f) && now.has(f) && a != b;
  };
  // Device numbers change when a disk is plugged in again or after a
  // restart (USB disks, btrfs subvolumes): another one proves nothing
  // either way, and the inode number then tells nothing.
  if (recorded.has(Identity::Dev) && now.has(Identity::Dev) && recorded.dev != now.dev) {
    recorded.clear(Identity::Dev);
    recorded.clear(Identity::Ino);
    if (differs(Identity::Size, recorded.size, now.size) ||
        differs(Identity::Target, recorded.targetHash, now.targetHash))
      return Match::Different;
    return Match::Unprovable;
  }
  if (differs(Identity::Ino, recorded.ino, now.ino) || differs(Identity::Size, recorded.size, now.size) ||
      differs(Identity::Target, recorded.targetHash, now.targetHash))
    return Match::Different;
  const std::int64_t step = volume.timeStepNs;
  if (recorded.has(Identity::Mtime) && now.has(Identity::Mtime) &&
      !withinStep(recorded.mtimeNs, now.mtimeNs, step))
    return Match::Different;
  if (recorded.has(Identity::Ctime) && now.has(Identity::Ctime) &&
      !withinStep(recorded.ctimeNs, now.ctimeNs, step))
    return Match::Different;
  if (recorded.has(Identity::Btime) && now.has(Identity::Btime) &&
      !withinStep(recorded.btimeNs, now.btimeNs, step))
    return Match::Different;
  // Equal so far; proven only with the facts that tell items apart.
  constexpr std::uint8_t kNeeded = Identity::Ino | Identity::Size | Identity::Mtime;
  // Clearing the inode above rules out Same. A record with Dev, Ino, Size and Mtime has known =
  // 15; without Dev and Ino it is 12, and 12 & 14 is not 14.
  if ((recorded.known & kNeeded) != kNeeded || (now.known & kNeeded) != kNeeded) return Match::Unprovable;
  // One-sided on purpose of the record: a birth time that only `now` has does not prevent Same,
  // whereas a target must be known to both or to neither.
  if (recorded.has(Identity::Btime) && !now.has(Identity::Btime)) return Match::Unprovable;
  if (recorded.has(Identity::Target) != now.has(Identity::Target)) return Match::Unprovable;
  return Match::Same;
}

// The inode must be known on both sides; any other fact missing on either side is passed over, not
// counted as a change.
bool unchangedSince(const Identity& recorded, const Identity& now) {
  if (!recorded.has(Identity::Ino) || !now.has(Identity::Ino)) return false;
  const auto same = [&](Identity::Field f, auto a, auto b) {
    return !recorded.has(f) || !now.has(f) || a == b;
  };
  return same(Identity::Dev, recorded.dev, now.dev) && recorded.ino == now.ino &&
         same(Identity::Size, recorded.size, now.size) &&
         same(Identity::Mtime, recorded.mtimeNs, now.mtimeNs) &&
         same(Identity::Ctime, recorded.ctimeNs, now.ctimeNs) &&
         same(Identity::Btime, recorded.btimeNs, now.btimeNs) &&
         same(Identity::Target, recorded.targetHash, now.targetHash);
}

bool editsShowInTimes(int fd) {
  const VolumeTraits t = volumeTraitsOf(fd);
  return t.stableInodes && t.timeStepNs == 0;
}

bool sameBytes(int fd, const std::string& path, const std::function<bool()>& goOn) {
  // O_NOFOLLOW refuses a link in the last place of the path, and O_NONBLOCK keeps the open from
  // waiting on a FIFO that has no writer.
  Fd other(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!other.ok()) return false;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  const std::unique_ptr<char[]> ba(new char[kChunk]), bb(new char[kChunk]);
  for (std::uint64_t pos = 0;;) {
    const ssize_t na = readFullAt(fd, ba.get(), kChunk, pos);
    const ssize_t nb = readFullAt(other.get(), bb.get(), kChunk, pos);
    // readFullAt comes back short only at the end of a file, so unequal counts mean unequal
    // lengths.
    if (na < 0 || nb < 0 || na != nb) return false;
    if (na == 0) return true;
    if (std::memcmp(ba.get(), bb.get(), static_cast<std::size_t>(na)) != 0) return false;
    // Asked after each matching chunk: twice for equal files of 1.5 MiB. The caller cannot tell a
    // stop from a difference by the result.
    if (goOn && !goOn()) return false;
    pos += static_cast<std::uint64_t>(na);
  }
}

bool sameContent(const std::string& a, const std::string& b, const std::function<bool()>& goOn) {
  ItemStat sa, sb;
  if (!statItem(a, sa) || !statItem(b, sb) || sa.type != sb.type) return false;
  if (sa.type == ItemType::Link) {
    std::string ta, tb;
    return readLinkTarget(a, ta) && readLinkTarget(b, tb) && ta == tb;
  }
  // Unequal sizes settle it without reading; directories and other special items are never
  // reported as equal.
  if (sa.type != ItemType::File || sa.size != sb.size) return false;
  Fd fa(::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  return fa.ok() && sameBytes(fa.get(), b, goOn);
}

int removeIfUnchanged(const std::string& path, const Identity& expected) {
  Identity now;
  ItemStat st;
  if (!identityAt(path, now, &st)) return errno;
  if (st.type == ItemType::Directory) return EISDIR;
  // Exact: the facts were taken moments ago on this very mount.
  if (!unchangedSince(expected, now)) return ESTALE;
  if (::unlink(path.c_str()) != 0) return errno;
  traceDurability("remove", path);
  return 0;
}

SourceRemoval removeMovedSource(const std::string& path, int fd, const Identity& copied,
                                const std::string& copyPath) {
  SourceRemoval out;
  ItemStat held, atPath;
  if (!statOpen(fd, held)) {
    // Nothing known of the source: nothing may be decided on it.
    out.fate = SourceFate::Unknown;
    out.err = errno;
    return out;
  }
  // The bytes are read only when the facts match but the volume's times cannot be relied on. A
  // failed read counts as changed, which keeps the source.
  const bool changed =
      !unchangedSince(copied, identityOf(held, true)) || (!editsShowInTimes(fd) && !sameBytes(fd, copyPath));
  // Tested before `changed`, so a source both edited and renamed is reported by where it went, not
  // as Changed.
  if (!statItem(path, atPath) || atPath.dev != held.dev || atPath.ino != held.ino) {
    // A name elsewhere keeps the inode alive; only a volume whose inode
    // numbers hold can say so (a FUSE stick may hide a removed open file
    // under a name of its own until it is closed).
    out.fate = !volumeTraitsOf(fd).stableInodes ? SourceFate::Unknown
               : held.links > 0                 ? SourceFate::Elsewhere
                                                : SourceFate::Vanished;
    return out;
  }
  if (changed) {
    out.fate = SourceFate::Changed;
    return out;
  }
  // On failure the fate keeps its default, Failed, and err says why.
  if (::unlink(path.c_str()) != 0) {
    out.err = errno;
    return out;
  }
  traceDurability("remove", path);
  out.fate = SourceFate::Removed;
  return out;
}

ssize_t readFullAt(int fd, char* buf, std::size_t n, std::uint64_t pos) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, buf + done, n - done, static_cast<off_t>(pos + done));
    // An interrupted read is repeated from the same offset; any other error drops what was read so
    // far and gives -1.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace orvella::fs
