/*
 * Runs the modal help dialog, whose buttons open a local guide or a web address through the shell.
 * The menu command reads the addresses into a record and passes its pointer to the dialog as user
 * data; the callback turns it back into the record and calls the function for the clicked button.
 */
#include "shell/HelpDialog.hpp"

#include <cstdio>

#include "ACAPI/Environment.hpp"
#include "Tundrel/Commands.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Guard.hpp"
#include "shell/Language.hpp"
#include "shell/Report.hpp"
#include "shell/ShellOpen.hpp"

namespace {

constexpr short HelpDialogId = 32503;
constexpr size_t LocationReportChars = 4096;

void ReportLocationFailure(const char* what, GSErrCode err) {
  char text[LocationReportChars];
  // A text longer than the buffer is cut, not overrun.
  std::snprintf(text, sizeof text, "MenuHelpOpen_UserGuide# %s *%d:%s:%s*", what, err, ErrorName(err),
                ErrorDescription(err));
  // Passed as an argument, so percent signs in the text are not taken as formats.
  ReportMessage("%s", text);
}

}  // namespace

void MenuHelpOpen_UserGuide(const url_ini& t_url) {
  IO::Location guide;
  // Starts from the add-on's own file, drops its name to get the folder, then appends the guide's
  // name. Each step needs the one before, so the first failure is reported and ends the call.
  if (GSErrCode err = ACAPI_GetOwnLocation(&guide); err != NoError)
    return ReportLocationFailure("query IO::FileSystem::ApplicationFilePath", err);
  if (GSErrCode err = guide.DeleteLastLocalName(); err != NoError)
    return ReportLocationFailure("query IO::FileSystem::ApplicationFolder", err);
  // The file name is taken as UTF-8, as the addresses are.
  if (GSErrCode err = guide.AppendToLocal(IO::Name(GS::UniString(t_url.help_userguide_file_name, GS::CC_UTF8)));
      err != NoError)
    return ReportLocationFailure("IO::FileSystem::ApplicationFolder + path3", err);
  // A guide that is not there opens nothing and says nothing.
  OpenLocationWithShell(guide);
}

void MenuHelpOpen_YoutubeVideos(const url_ini& t_url) {
  ShellOpen(GS::UniString(t_url.help_youtube_videos, GS::CC_UTF8));
}

void MenuHelpOpen_TerrainDataWeb(const url_ini& t_url) {
  ShellOpen(GS::UniString(t_url.help_terrain_data_web_url, GS::CC_UTF8));
}

short HelpDialogCallback(short message, short, short item, DGUserData userData, DGMessageData) {
  return GuardHostCallback("HelpDialogCallback", short(0), [&]() -> short {
    // Other messages leave before the user data is touched.
    if (message != DG_MSG_CLICK) return 0;
    const url_ini& t_url = *reinterpret_cast<const url_ini*>(userData);
    switch (item) {
      case HelpItem::OK: return 1;
      case HelpItem::UserGuide: MenuHelpOpen_UserGuide(t_url); return 0;
      case HelpItem::YoutubeVideos: MenuHelpOpen_YoutubeVideos(t_url); return 0;
      case HelpItem::TerrainDataWeb: MenuHelpOpen_TerrainDataWeb(t_url); return 0;
      default: return 0;
    }
  });
}

void TundrelCommands::MenuHelpOpen() {
  HostHeapPtr<url_ini> t_url = ReadUrlFile("MenuHelpOpen");
  // Without the record the callback would have nothing to point at, so no dialog is shown.
  if (t_url == nullptr) return;
  short dialogId = LanguageDialogId(HelpDialogId);
  GSResModule module = ACAPI_GetOwnResModule();
  // The dialog is modal, so the record outlives every callback and is freed when this function
  // returns.
  DGModalDialog(module, dialogId, module, HelpDialogCallback, reinterpret_cast<DGUserData>(t_url.get()));
}
