/*
 * Reads the address file into fixed text fields and hands commands a filled record or null.
 * ReadUrlFile allocates the record, init has the file split into keys and values, and
 * TakeFirstWord copies each known value into its field. The constructor empties the fields, and
 * init changes only those whose key it finds.
 */
#include "shell/UrlIni.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "shell/Report.hpp"

const char* const def_url_filename_ini = "url.txt";

namespace {

// The value's first run of non-blank characters, as "%s" reads it.
void TakeFirstWord(const char* value, char* field) {
  const char* at = value;
  while (*at != '\0' && std::isspace(static_cast<unsigned char>(*at))) ++at;
  size_t length = 0;
  // Stops one short of UrlTextChars to leave room for the zero, so each field passed in must have
  // that size.
  while (at[length] != '\0' && !std::isspace(static_cast<unsigned char>(at[length])) && length + 1 < UrlTextChars)
    ++length;
  std::memcpy(field, at, length);
  field[length] = '\0';
}

}  // namespace

url_ini::url_ini() {
  EmptyMiniIniRecords(records, UrlIniSlots);
  mini_message[0] = '\0';
  error_text[0] = '\0';
  open_main[0] = '\0';
  help_userguide_file_name[0] = '\0';
  help_youtube_videos[0] = '\0';
  help_terrain_data_web_url[0] = '\0';
  support_main[0] = '\0';
}

bool url_ini::init() {
  error_text[0] = '\0';
  if (!MiniIniConfigRead(def_url_filename_ini, false, records, UrlIniSlots, file_text, MiniIniTextBytes,
                         mini_message)) {
    // The reason is cut to what fits after the prefix.
    constexpr char prefix[] = "url_ini::init() / ";
    // sizeof prefix already counts a zero, so the precision leaves room for the terminator.
    std::snprintf(error_text, sizeof error_text, "%s%.*s", prefix, static_cast<int>(sizeof error_text - sizeof prefix),
                  mini_message);
    return false;
  }
  const struct {
    const char* key;
    char* field;
  } fields[] = {{"open_main", open_main},
                {"help_userguide_file_name", help_userguide_file_name},
                {"help_youtube_videos", help_youtube_videos},
                {"help_terrain_data_web_url", help_terrain_data_web_url},
                {"support_main", support_main}};
  for (const MiniIniRecord& record : records) {
    // The first empty key ends the filled records.
    if (record.key[0] == '\0') break;
    for (const auto& known : fields) {
      // A key given twice keeps its last value; unknown keys are ignored.
      if (std::strcmp(record.key, known.key) == 0) TakeFirstWord(record.value, known.field);
    }
  }
  return true;
}

HostHeapPtr<url_ini> ReadUrlFile(const char* command) {
  HostHeapPtr<url_ini> t_url = NewOnHostHeap<url_ini>();
  if (t_url == nullptr) {
    ReportMessage("Error point: TUNDREL / %s() / t_url / out of memory", command);
    return nullptr;
  }
  if (!t_url->init()) {
    // The reason lives inside the record, so it is reported before the return releases it.
    ReportMessage("Error point: TUNDREL / %s() / t_url->init() / %s", command, t_url->error_text);
    return nullptr;
  }
  return t_url;
}
