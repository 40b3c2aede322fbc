// The web shop and Support commands: each opens its address from "url.txt".
#include "Tundrel/Commands.hpp"
#include "shell/ShellOpen.hpp"
#include "shell/UrlIni.hpp"

namespace {

// An empty address is passed on as it is: the system opens nothing for it.
void OpenAddress(const char* command, char (url_ini::*address)[UrlTextChars]) {
  HostHeapPtr<url_ini> t_url = ReadUrlFile(command);
  if (t_url != nullptr) ShellOpen(GS::UniString(t_url.get()->*address, GS::CC_UTF8));
}

}  // namespace

void TundrelCommands::MenuWebsiteLogin() { OpenAddress("MenuWebsiteLogin", &url_ini::open_main); }

void TundrelCommands::MenuSupportOpen() { OpenAddress("MenuSupportOpen", &url_ini::support_main); }
