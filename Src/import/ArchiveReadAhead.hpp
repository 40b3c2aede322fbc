// What a package's reader gives, in its order: each entry's header, then for a file its blocks of
// bytes as the unpacking asks for them. Inflating is most of an unpacking's time; a thread of its
// own reads a few blocks ahead while the caller writes the ones before, and takes no host call
// and reports nothing. When the system gives no thread, each item is read when it is asked for.
#pragma once
#include <archive.h>
#include <archive_entry.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ArchiveReadAhead {
public:
  // `reader` is open and belongs to this until Stop: nothing else touches it before then. Without
  // `ahead`, every item is read when asked for, as when the system gives no thread.
  ArchiveReadAhead(archive* reader, size_t blockSize, bool ahead = true);
  ~ArchiveReadAhead() { Stop(); }
  ArchiveReadAhead(const ArchiveReadAhead&) = delete;
  ArchiveReadAhead& operator=(const ArchiveReadAhead&) = delete;

  // The reader's status for the next header (archive_read_next_header's), and with ARCHIVE_OK its
  // entry, the caller's to change, valid until the next call.
  int NextHeader(archive_entry** entry);
  // The next block of the file whose header came last, as archive_read_data gives it into a buffer
  // of the block size: its size, 0 at the file's end, negative on failure. `data` stays valid until
  // the next call.
  la_ssize_t NextBlock(const char** data);
  // The reader's own words for the last failure given.
  const std::string& Reason() const { return reason; }
  // No item is read from now on; the reader is the caller's again.
  void Stop();

private:
  struct EntryFree {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
  };
  struct Item {
    bool header = false;
    long status = 0;  // a header's status, or a block's size
    std::unique_ptr<archive_entry, EntryFree> entry;
    std::vector<char> bytes;
    std::string reason;
  };

  // Reads the next item; false once nothing follows it.
  bool ReadItem(Item& item);
  Item Take();
  void ReadAhead();

  archive* reader;
  const size_t blockSize;
  // The next read is a header's, else a block of a file; nothing is read once ended.
  bool atHeader = true;
  bool ended = false;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Item> items;
  bool stopping = false;
  bool finished = false;  // the thread has read its last item
  std::thread thread;

  Item current;
  std::string reason;
};
