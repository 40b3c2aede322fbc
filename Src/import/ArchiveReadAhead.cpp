/*
 * Moves archive items from a reading thread to the caller through a bounded queue, guarded by one
 * mutex and one condition variable. ReadItem alone advances the archive; the thread runs it, or
 * Take does when there is no thread, so the reader never has two users. NextHeader and NextBlock
 * park what Take gives in `current`, which owns the memory they hand out.
 */
#include "import/ArchiveReadAhead.hpp"

#include <system_error>
#include <utility>

namespace {

// Blocks read ahead of the writing: enough to keep the inflating busy, little memory.
constexpr size_t AheadBlocks = 32;

std::string ErrorText(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "the package cannot be read";
}

}  // namespace

ArchiveReadAhead::ArchiveReadAhead(archive* reader, size_t blockSize, bool ahead)
    : reader(reader), blockSize(blockSize) {
  if (!ahead) return;
  try {
    // Started in the body, when every member is constructed, because ReadAhead uses the mutex and
    // queue at once. After a failed start `thread` stays unjoinable, which is how Take knows to
    // read by itself.
    thread = std::thread([this] { ReadAhead(); });
  } catch (const std::system_error&) {
    // Read in step with the caller.
  }
}

// With blocks of 100 bytes, a file of 250 gives a header, then blocks of 100, 100, 50 and 0; the 0
// sets `atHeader` for the next entry.
bool ArchiveReadAhead::ReadItem(Item& item) {
  if (atHeader) {
    archive_entry* entry = nullptr;
    item.header = true;
    item.status = archive_read_next_header(reader, &entry);
    if (item.status != ARCHIVE_OK) {
      if (item.status != ARCHIVE_EOF) item.reason = ErrorText(reader);
      return false;
    }
    // The reader reuses its own entry for the next header, which the thread may read while the
    // caller still works with this one.
    item.entry.reset(archive_entry_clone(entry));
    if (item.entry == nullptr) {
      item.status = ARCHIVE_FATAL;
      item.reason = "out of memory";
      return false;
    }
    // The unpacking reads the bytes of regular files only.
    atHeader = archive_entry_filetype(entry) != AE_IFREG;
    return true;
  }
  item.bytes.resize(blockSize);
  const la_ssize_t size = archive_read_data(reader, item.bytes.data(), item.bytes.size());
  item.status = size;
  item.bytes.resize(size > 0 ? size_t(size) : 0);
  if (size < 0) {
    item.reason = ErrorText(reader);
    return false;
  }
  atHeader = size == 0;
  return true;
}

void ArchiveReadAhead::ReadAhead() {
  for (bool more = true; more;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return stopping || items.size() < AheadBlocks; });
      if (stopping) break;
    }
    Item item;
    try {
      // Read without the lock, so that the caller can take finished items meanwhile.
      more = ReadItem(item);
    } catch (const std::bad_alloc&) {
      item = Item();
      item.header = atHeader;
      item.status = ARCHIVE_FATAL;
      item.reason = "out of memory";
      more = false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    items.push_back(std::move(item));
    changed.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex);
  finished = true;
  changed.notify_all();
}

ArchiveReadAhead::Item ArchiveReadAhead::Take() {
  if (ended) {
    Item none;
    none.status = ARCHIVE_FATAL;
    none.reason = "the package is read to its end";
    return none;
  }
  if (!thread.joinable()) {
    Item item;
    ended = !ReadItem(item);
    return item;
  }
  std::unique_lock<std::mutex> lock(mutex);
  // `finished` alone does not end the taking: items still queued are handed out first.
  changed.wait(lock, [&] { return !items.empty() || finished; });
  if (items.empty()) {
    ended = true;
    Item none;
    none.status = ARCHIVE_FATAL;
    none.reason = "the package is read to its end";
    return none;
  }
  Item item = std::move(items.front());
  items.pop_front();
  changed.notify_all();
  return item;
}

int ArchiveReadAhead::NextHeader(archive_entry** entry) {
  // The blocks of a file that the caller left unread are passed over.
  do current = Take();
  while (!current.header && current.status >= 0);
  *entry = current.entry.get();
  reason = current.reason;
  if (!current.header) return current.status < 0 ? int(current.status) : ARCHIVE_FATAL;
  return int(current.status);
}

la_ssize_t ArchiveReadAhead::NextBlock(const char** data) {
  current = Take();
  *data = current.bytes.data();
  reason = current.reason;
  // A header here means that the caller asked on after the file's 0.
  return current.header ? ARCHIVE_FATAL : la_ssize_t(current.status);
}

void ArchiveReadAhead::Stop() {
  if (thread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Set under the mutex, so that a thread about to wait for room cannot miss it.
      stopping = true;
      changed.notify_all();
    }
    thread.join();
  }
  ended = true;
}
