// The Help command's dialog: the user guide beside the add-on, the tutorial videos and the
// provider's data page, each opened by its button while the dialog stays open.
#pragma once
#include "DG/DG.hpp"
#include "shell/UrlIni.hpp"

namespace HelpItem {
constexpr short OK = 1;
constexpr short UserGuide = 3;
constexpr short YoutubeVideos = 5;
constexpr short TerrainDataWeb = 7;
}  // namespace HelpItem

// `userData` is the command's url_ini.
short HelpDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);

void MenuHelpOpen_UserGuide(const url_ini& t_url);
void MenuHelpOpen_YoutubeVideos(const url_ini& t_url);
void MenuHelpOpen_TerrainDataWeb(const url_ini& t_url);
