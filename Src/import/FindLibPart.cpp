/*
 * Looks up a part by name in the active libraries and reports a name that is not found, so a
 * caller only has to pass the result on.
 */
#include "import/FindLibPart.hpp"

#include "GSRoot/MemoryManager.hpp"
#include "GSRoot/TextValues.hpp"
#include "GSRoot/UniString.hpp"
#include "shell/Report.hpp"

int FindLibPartByName(API_LibPart& part, const GS::uchar_t* name) {
  BNFillMemory(&part, sizeof(part), 0);
  GS::ucscpy(part.docu_UName, name);
  const GSErrCode err = ACAPI_LibPart_Search(&part, false, false, false);
  if (err != NoError)
    ReportMessage("Can't find '%s' object! The library is not loaded or the product library is outdated!",
                  GS::UniString(name).ToCStr().Get());
  return err;
}
