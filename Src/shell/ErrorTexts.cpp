/*
 * Turns a host result code into constant texts by searching two static tables. ErrorName and
 * ErrorDescription look for the exact code first, then for the family of 256 codes that contains
 * it, and end at a fixed "unknown" entry, so they have a text for any code. ApiErrorName uses the
 * exact table alone and filters it by a flag, and DebugPrintApiError prints what ApiErrorName
 * answers. The tables are constant and the functions keep no state, so the calls need no order.
 */
#include "shell/ErrorTexts.hpp"

#include "ACAPI/APIErrors.hpp"
#include "GSRoot/Debug.hpp"
#include "InputOutput/File.hpp"

namespace {

// One code with its texts. The entries are filled by position through the three macros below, so a
// change to the order of these fields must be made in the macros too. Both pointers refer to
// string literals, which nobody frees.
struct ErrorText {
  // Unsigned, because file-layer codes have the top bit set: 0x81010000 is 2164326400 here but
  // -2130640896 as a signed 32-bit number. The lookups cast the host's code the same way, so equal
  // bit patterns compare equal.
  UInt32 code;
  // The constant as it is spelled in the macro call; file-layer names therefore lack the "IO::"
  // prefix, as in "FileNotFound".
  const char* name;
  // Some descriptions hold typographic apostrophes and dashes, so code that prints or converts
  // them must not assume plain ASCII.
  const char* description;
  bool knownToApiErrorName;  // the debug-output lookup predates a few newer API codes
};

// Names come from the constants' spelling so that they cannot drift from the headers.
#define API_ERROR(c, d) {static_cast<UInt32>(c), #c, d, true}
#define NEWER_API_ERROR(c, d) {static_cast<UInt32>(c), #c, d, false}
// "IO::" is put before the value but not into the text, since #c takes the argument as written.
// The false flag keeps file-layer codes out of ApiErrorName.
#define FILE_ERROR(c, d) {static_cast<UInt32>(IO::c), #c, d, false}

// Searched front to back: the API codes in ascending order, then the named file-layer codes,
// which must come before the families that contain them.
constexpr ErrorText kErrorTexts[] = {
    API_ERROR(APIERR_GENERAL, "General error code."),
    API_ERROR(APIERR_MEMFULL, "Insufficient memory."),
    API_ERROR(APIERR_CANCEL, "The operation has been canceled by the user, in case of a long process."),
    API_ERROR(APIERR_BADID, "The passed identifier is not valid, or not proper for the given operation."),
    API_ERROR(APIERR_BADINDEX, "The passed index is out of range."),
    API_ERROR(APIERR_BADNAME, "The passed name is not valid or is already in use."),
    API_ERROR(APIERR_BADPARS, "The passed parameters are inconsistent."),
    API_ERROR(APIERR_BADPOLY, "The passed polygon cannot be interpreted."),
    API_ERROR(APIERR_BADDATABASE, "The command cannot be executed on the current database."),
    API_ERROR(APIERR_BADWINDOW, "The command cannot be executed while the current window is active."),
    API_ERROR(APIERR_BADKEYCODE, "The key code cannot be found in the listing database."),
    API_ERROR(APIERR_BADPLATFORMSIGN, "The passed platform sign is not valid."),
    API_ERROR(APIERR_BADPLANE, "The plane equation is incorrect."),
    API_ERROR(APIERR_BADUSERID, "The passed user ID (teamwork client) is not valid."),
    API_ERROR(APIERR_BADVALUE, "The passed value is not valid."),
    API_ERROR(APIERR_BADELEMENTTYPE, "The function cannot be applied to the passed element type."),
    API_ERROR(APIERR_IRREGULARPOLY, "The passed polygon or polyline is irregular."),
    API_ERROR(APIERR_NO3D, "The 3D model of the passed element cannot be generated."),
    API_ERROR(APIERR_NOMORE, "No more database items can be returned."),
    API_ERROR(APIERR_NOPLAN, "There is no open project. The operation cannot be executed without an open project."),
    API_ERROR(APIERR_NOLIB, "No active library is loaded."),
    API_ERROR(APIERR_NOLIBSECT, "The requested library part section is not found."),
    API_ERROR(APIERR_NOSEL, "There is no selection. The operation cannot be executed without selected elements."),
    API_ERROR(APIERR_NOTEDITABLE, "The referenced element is not editable."),
    API_ERROR(APIERR_NOTSUBTYPEOF, "The library part is not a subtype of the expected one."),
    API_ERROR(APIERR_NOTEQUALMAIN, "The main identifiers of the library parts are not equal."),
    API_ERROR(APIERR_NOTEQUALREVISION, "The main identifiers are equal, but the revision identifiers differ."),
    API_ERROR(APIERR_NOTEAMWORKPROJECT, "There is no open project, or the open project is not a teamwork project."),
    API_ERROR(APIERR_NOUSERDATA, "Attempt to get user data assigned to an element, but there isn’t any."),
    API_ERROR(APIERR_MOREUSER, "The user data cannot be assigned to the element, because it already has user data of another owner."),
    API_ERROR(APIERR_LINKEXIST, "The link already exists."),
    API_ERROR(APIERR_LINKNOTEXIST, "The referenced link doesn’t exist."),
    API_ERROR(APIERR_WINDEXIST, "The window to be opened already exists."),
    API_ERROR(APIERR_WINDNOTEXIST, "The referenced window does not exist."),
    API_ERROR(APIERR_UNDOEMPTY, "No undoable entry has got into the undo queue."),
    API_ERROR(APIERR_REFERENCEEXIST, "The reference already exists."),
    API_ERROR(APIERR_NAMEALREADYUSED, "The passed name is already used by another item."),
    API_ERROR(APIERR_ATTREXIST, "The attribute already exists."),
    API_ERROR(APIERR_DELETED, "Reference to a deleted, purged or non-existent database item."),
    API_ERROR(APIERR_LOCKEDLAY, "The referenced layer is locked."),
    API_ERROR(APIERR_HIDDENLAY, "The referenced layer is hidden."),
    API_ERROR(APIERR_INVALFLOOR, "The passed story index is out of range."),
    API_ERROR(APIERR_NOTMINE, "The database item is not in the user’s workspace."),
    API_ERROR(APIERR_NOACCESSRIGHT, "Can’t access / create / modify / delete an item in a teamwork server."),
    NEWER_API_ERROR(APIERR_BADPROPERTY, "The property for the passed element or attribute is not available."),
    NEWER_API_ERROR(APIERR_BADCLASSIFICATION, "Can’t set the classification for the passed element or attribute."),
    API_ERROR(APIERR_MODULNOTINSTALLED, "The referenced module is not installed."),
    API_ERROR(APIERR_MODULCMDMINE, "The command is provided by the calling module itself."),
    API_ERROR(APIERR_MODULCMDNOTSUPPORTED, "The referenced module does not support the command."),
    API_ERROR(APIERR_MODULCMDVERSNOTSUPPORTED, "The referenced module does not support the requested version of the command."),
    API_ERROR(APIERR_NOMODULEDATA, "No module data is stored under the add - on’s identifier."),
    API_ERROR(APIERR_PAROVERLAP, "The positions of the paragraphs overlap."),
    API_ERROR(APIERR_PARMISSING, "Number of paragraphs – the size of paragraphs handle – is zero."),
    API_ERROR(APIERR_PAROVERFLOW, "The paragraphs reach beyond the end of the text."),
    API_ERROR(APIERR_PARIMPLICIT, "The paragraphs do not cover the whole text."),
    API_ERROR(APIERR_RUNOVERLAP, "The positions of the runs overlap."),
    API_ERROR(APIERR_RUNMISSING, "Number of runs – the size of runs handle – is zero."),
    API_ERROR(APIERR_RUNOVERFLOW, "The runs reach beyond the end of the paragraph."),
    API_ERROR(APIERR_RUNIMPLICIT, "The runs do not cover the whole paragraph."),
    API_ERROR(APIERR_RUNPROTECTED, "Attempt to modify a protected text run."),
    API_ERROR(APIERR_EOLOVERLAP, "The line end positions overlap."),
    API_ERROR(APIERR_TABOVERLAP, "The tabulator positions overlap."),
    API_ERROR(APIERR_NOTINIT, "The command needs to be initialized by another command first."),
    API_ERROR(APIERR_NESTING, "The command cannot be called from inside another command."),
    API_ERROR(APIERR_NOTSUPPORTED, "The command is not supported by the server application. It is not environment dependent. The server application cannot execute the command generally."),
    API_ERROR(APIERR_REFUSEDCMD, "The command cannot be executed in the current state of the server application."),
    API_ERROR(APIERR_REFUSEDPAR, "The command cannot be executed with the passed parameters."),
    API_ERROR(APIERR_READONLY, "The specified location is read-only."),
    API_ERROR(APIERR_SERVICEFAILED, "The invoked host service failed."),
    API_ERROR(APIERR_COMMANDFAILED, "The invoked undoable command threw an exception. Can be returned by ACAPI_CallUndoableCommand."),
    API_ERROR(APIERR_NEEDSUNDOSCOPE, "The called function changes the project, so it must be called inside an undoable command."),
    API_ERROR(APIERR_MISSINGCODE, "The code file of the library part is missing."),
    API_ERROR(APIERR_MISSINGDEF, "The originating library part file is missing. The document name is still filled."),
    NEWER_API_ERROR(APIERR_BADCLASSIFICATIONFORATTR, "APIERR_BADCLASSIFICATIONFORATTR"),

    FILE_ERROR(FileNotFound, "File is not found, connection failed."),
    FILE_ERROR(NotAFile, "Not a file was specified, connection failed."),
    FILE_ERROR(AccessDenied, "Access to file or file data is denied."),
    FILE_ERROR(CreationError, "Creation of the file is failed."),
    FILE_ERROR(NoMoreOSFile, "File can not be opened because there is no free OS handle."),
    FILE_ERROR(IllegalPosition, "Illegal file position was specified."),
    FILE_ERROR(InvalidTime, "Invalid time is encountered."),
};

#undef API_ERROR
#undef NEWER_API_ERROR
#undef FILE_ERROR

// The fallback for a code that has no entry of its own but lies in a known range of the file
// layer.
struct ErrorFamily {
  UInt32 first;  // the family is first .. first + 255
  const char* name;
  // Made from the name by the macro below, so it tells no more than which family the code belongs
  // to.
  const char* description;
};

// Neighbouring literals are joined by the compiler, so "ZipErrors" gives "Unknown ZipErrors". That
// works with a string literal as the name, not with a pointer or a constant.
#define FAMILY(first, name) {first, name, "Unknown " name}

// The starts are 0x100 apart and each family spans 256 codes, so the ranges touch without
// overlapping, from 0x81010000 to 0x810109FF. A code matches one family at most, and the order of
// the rows does not affect the result. A new row has to keep clear of the other ranges.
constexpr ErrorFamily kFileLayerFamilies[] = {
    FAMILY(0x81010000u, "LocationErrors"),
    FAMILY(0x81010100u, "FileErrors"),
    FAMILY(0x81010200u, "FolderErrors"),
    FAMILY(0x81010300u, "FileSystemErrors"),
    FAMILY(0x81010400u, "TreeEnumeratorErrors"),
    FAMILY(0x81010500u, "RelativeLocationErrors"),
    FAMILY(0x81010600u, "TypeErrors"),
    FAMILY(0x81010700u, "URLErrors"),
    FAMILY(0x81010800u, "ZipErrors"),
    FAMILY(0x81010900u, "CodeChannelErrors"),
};

#undef FAMILY

// Stands outside the family table, so its first value of 0 is never compared with a code and does
// not make 0 to 255 a family.
constexpr ErrorFamily kUnknownError = {0, "UNKNOWN???", "This error code is not in the collection"};

// The entry with exactly this code, or null. The pointer leads into the static table, so it stays
// valid. When two entries share a code, the earlier one wins.
const ErrorText* FindNamed(UInt32 code)
{
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code)
      return &entry;
  }
  return nullptr;
}

// Unsigned difference: codes below a family's first wrap around to large values and miss it.
const ErrorFamily& FindFamily(UInt32 code)
{
  for (const ErrorFamily& family : kFileLayerFamilies) {
    // For 0x81010203 the differences are 0x203, 0x103 and then 3, so the third row,
    // "FolderErrors", is the answer.
    if (code - family.first <= 255u)
      return family;
  }
  // Returning a reference is fine for this entry too, as it has static storage like the rows of
  // the table.
  return kUnknownError;
}

}  // namespace

const char* ErrorName(GSErrCode code)
{
  const UInt32 key = static_cast<UInt32>(code);
  // The exact entry has to be tried first: a named file-layer code also lies in a family and would
  // otherwise be reported by the family's name alone.
  if (const ErrorText* entry = FindNamed(key))
    return entry->name;
  return FindFamily(key).name;
}

// Searches in the same order as ErrorName, so the two texts of one report describe the same entry.
// A code without an entry in the zip range gives "ZipErrors" here and there "Unknown ZipErrors" as
// its description.
const char* ErrorDescription(GSErrCode code)
{
  const UInt32 key = static_cast<UInt32>(code);
  if (const ErrorText* entry = FindNamed(key))
    return entry->description;
  return FindFamily(key).description;
}

const char* ApiErrorName(GSErrCode code)
{
  const ErrorText* entry = FindNamed(static_cast<UInt32>(code));
  // The null test must stay on the left, since the flag is read through the pointer.
  if (entry != nullptr && entry->knownToApiErrorName)
    return entry->name;
  return "???";
}

void DebugPrintApiError(const char* text, GSErrCode code)
{
  DBPrintf("%s: %s", text, ApiErrorName(code));
  GSSysBeep();
}
