#include "engine/move_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/text.h"

namespace orvella {

void MoveBatch::add(Move move, std::uint64_t copyDev) {
  bool known = false;
  for (const Volume& v : m_volumes) known = known || v.dev == copyDev;
  if (!known) {
    // The volume is held by a folder of its own from now on: the batch's
    // sync still reaches it when the result folder is renamed meanwhile.
    Volume v;
    v.dev = copyDev;
    const std::string folder(text::folderPart(move.destination));
    v.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (v.fd < 0)
      v.openError = errno;
    else
      v.wholeSync = fs::volumeTraitsOf(v.fd).wholeSyncReachesDisk;
    m_volumes.push_back(v);
  }
  m_bytes += move.copy.size;
  m_moves.push_back(std::move(move));
}

void MoveBatch::swap(MoveBatch& other) noexcept {
  m_moves.swap(other.m_moves);
  m_volumes.swap(other.m_volumes);
  m_results.swap(other.m_results);
  std::swap(m_bytes, other.m_bytes);
}

void MoveBatch::settle(int journalFd, int journalError) {
  m_results.assign(m_moves.size(), Result{});
  std::vector<std::pair<std::uint64_t, int>> volumeErrors;
  for (Volume& v : m_volumes) {
    int err = v.openError;
    // Where the volume's whole sync reaches no disk, each copy was synced
    // with its name before it joined the batch.
    if (!err && v.wholeSync) {
      if (::syncfs(v.fd) != 0)
        err = errno;
      else
        fs::traceDurability("sync volume", {});
    }
    volumeErrors.emplace_back(v.dev, err);
  }
  // And the journal: once a source is gone, the record of where it went
  // must survive a power cut. After the volumes, since on the journal's own
  // volume their sync has written it already and this costs nothing.
  if (journalFd >= 0) {
    if (::fdatasync(journalFd) != 0)
      journalError = errno;
    else
      fs::traceDurability("sync journal", {});
    ::close(journalFd);
  }
  for (std::size_t i = 0; i < m_moves.size(); ++i) {
    Move& m = m_moves[i];
    Result& r = m_results[i];
    int err = journalError;
    for (const auto& [dev, volumeError] : volumeErrors) {
      if (!err && dev == m.copy.dev) err = volumeError;
    }
    if (err) {
      // The source stays; its copy may be taken back only while the source
      // is known to live on, where it was or under another name.
      fs::ItemStat held, atPath;
      const bool alive =
          fs::statOpen(m.sourceFd, held) &&
          ((fs::statItem(m.source, atPath) && atPath.dev == held.dev && atPath.ino == held.ino) ||
           (held.links > 0 && fs::volumeTraitsOf(m.sourceFd).stableInodes));
      r = {alive ? Outcome::NotDurable : Outcome::Unknown, err};
      ::close(m.sourceFd);
      m.sourceFd = -1;
      continue;
    }
    const fs::SourceRemoval removal = fs::removeMovedSource(m.source, m.sourceFd, m.copied, m.destination);
    switch (removal.fate) {
      case fs::SourceFate::Removed:
      case fs::SourceFate::Vanished:
        r.outcome = Outcome::Moved;
        break;
      case fs::SourceFate::Changed:
        r.outcome = Outcome::Changed;
        break;
      case fs::SourceFate::Elsewhere:
        r.outcome = Outcome::Elsewhere;
        break;
      case fs::SourceFate::Unknown:
        r.outcome = Outcome::Unknown;
        break;
      case fs::SourceFate::Failed:
        r = {Outcome::RemoveFailed, removal.err};
        break;
    }
    // Closing a removed large file frees its blocks: part of the slow work.
    if (m.sourceFd >= 0) ::close(m.sourceFd);
    m.sourceFd = -1;
  }
}

void MoveBatch::clear() {
  for (Move& m : m_moves) {
    if (m.sourceFd >= 0) ::close(m.sourceFd);
  }
  for (Volume& v : m_volumes) {
    if (v.fd >= 0) ::close(v.fd);
  }
  m_moves.clear();
  m_volumes.clear();
  m_results.clear();
  m_bytes = 0;
}

}  // namespace orvella
