/*
 * Looks up the active story in the host's story table and returns its level, with a wrapper that
 * always yields a usable number.
 */
#include "import/StoryLevel.hpp"

#include "ACAPI/Stories.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Report.hpp"

GSErrCode GetActiveStoryLevel(double* level) {
  API_StoryInfo info;
  BNZeroMemory(&info, sizeof(info));
  GSErrCode err = ACAPI_GetStorySettings(&info, 0);
  if (err != NoError) return err;
  // Story numbers need not start at 0: with first story -1 and active story 0 the index is 1.
  const GSSize index = GSSize(info.actStory) - info.firstStory;
  // The handle's size gives the number of entries; a null handle counts as 0, so any index is
  // refused.
  const GSSize count = info.data == nullptr ? 0 : BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(info.data)) /
                                                      GSSize(sizeof(API_StoryType));
  if (index < 0 || index >= count) {
    err = APIERR_BADINDEX;
  } else {
    *level = (*info.data)[index].level;
  }
  BMKillHandle(reinterpret_cast<GSHandle*>(&info.data));
  return err;
}

double PlacementStoryLevel() {
  double level = 0;
  GSErrCode err = GetActiveStoryLevel(&level);
  if (err == NoError) return level;
  ReportMessage("Error point: TUNDREL / Importer::MapInsert() / ACAPI_GetStorySettings() / *%d:%s:%s*", err,
                ErrorName(err), ErrorDescription(err));
  return 0;
}
