// The addresses of the web shop, the help links and support, and the user guide's file name,
// read from "url.txt" beside the add-on. Nothing is built in: a key the file lacks stays empty.
#pragma once
#include "shell/HostHeap.hpp"
#include "shell/MiniIni.hpp"

constexpr UInt32 UrlIniSlots = 40;
constexpr UInt32 UrlTextChars = MiniIniValueChars + 1;

extern const char* const def_url_filename_ini;

class url_ini {
public:
  MiniIniRecord records[UrlIniSlots];
  char file_text[MiniIniTextBytes];
  char mini_message[MiniIniMessageChars];
  char error_text[MiniIniMessageChars];
  char open_main[UrlTextChars];
  char help_userguide_file_name[UrlTextChars];
  char help_youtube_videos[UrlTextChars];
  char help_terrain_data_web_url[UrlTextChars];
  char support_main[UrlTextChars];

  url_ini();
  // False when "url.txt" cannot be read, with the reason in `error_text`.
  bool init();
};

// For the commands: the record read from "url.txt", or null after reporting
// "Error point: TUNDREL / <command>() / t_url->init() / " and the reason.
HostHeapPtr<url_ini> ReadUrlFile(const char* command);
