/*
 * Checks the names and descriptions given for error codes from two directions: literal numbers
 * with their exact texts, and the named constants with their own spelling. ErrorName and
 * ErrorDescription are expected to try a code's own entry first, then its file-layer family, then
 * a fixed text for unknown codes, while ApiErrorName knows API codes only. The table kApiCodes
 * feeds the tests on constants, typography and ApiErrorName, so an entry added there is checked by
 * all three. The tests keep no state between them and can run in any order.
 */
#include "shell/ErrorTexts.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ACAPI/APIErrors.hpp"
#include "InputOutput/File.hpp"

namespace {

// Pairs a code with the name expected for it; used for API and file-layer codes alike.
struct NamedCode {
  GSErrCode code;
  const char* spelling;
};

// #c turns the argument into text as written, without expanding it, so the spelling cannot drift
// from the constant. It would not suit the file-layer codes, whose text would then include the
// "IO::" prefix.
#define CODE(c) NamedCode{c, #c}

// A code added here also needs the count in EveryApiCodeIsNamedAfterItsConstant raised, and an
// entry in the set of newer codes there if ApiErrorName does not know it.
const std::vector<NamedCode> kApiCodes = {
    CODE(APIERR_GENERAL), CODE(APIERR_MEMFULL), CODE(APIERR_CANCEL), CODE(APIERR_BADID),
    CODE(APIERR_BADINDEX), CODE(APIERR_BADNAME), CODE(APIERR_BADPARS), CODE(APIERR_BADPOLY),
    CODE(APIERR_BADDATABASE), CODE(APIERR_BADWINDOW), CODE(APIERR_BADKEYCODE),
    CODE(APIERR_BADPLATFORMSIGN), CODE(APIERR_BADPLANE), CODE(APIERR_BADUSERID),
    CODE(APIERR_BADVALUE), CODE(APIERR_BADELEMENTTYPE), CODE(APIERR_IRREGULARPOLY),
    CODE(APIERR_NO3D), CODE(APIERR_NOMORE), CODE(APIERR_NOPLAN), CODE(APIERR_NOLIB),
    CODE(APIERR_NOLIBSECT), CODE(APIERR_NOSEL), CODE(APIERR_NOTEDITABLE),
    CODE(APIERR_NOTSUBTYPEOF), CODE(APIERR_NOTEQUALMAIN), CODE(APIERR_NOTEQUALREVISION),
    CODE(APIERR_NOTEAMWORKPROJECT), CODE(APIERR_NOUSERDATA), CODE(APIERR_MOREUSER),
    CODE(APIERR_LINKEXIST), CODE(APIERR_LINKNOTEXIST), CODE(APIERR_WINDEXIST),
    CODE(APIERR_WINDNOTEXIST), CODE(APIERR_UNDOEMPTY), CODE(APIERR_REFERENCEEXIST),
    CODE(APIERR_NAMEALREADYUSED), CODE(APIERR_ATTREXIST), CODE(APIERR_DELETED),
    CODE(APIERR_LOCKEDLAY), CODE(APIERR_HIDDENLAY), CODE(APIERR_INVALFLOOR),
    CODE(APIERR_NOTMINE), CODE(APIERR_NOACCESSRIGHT), CODE(APIERR_BADPROPERTY),
    CODE(APIERR_BADCLASSIFICATION), CODE(APIERR_MODULNOTINSTALLED), CODE(APIERR_MODULCMDMINE),
    CODE(APIERR_MODULCMDNOTSUPPORTED), CODE(APIERR_MODULCMDVERSNOTSUPPORTED),
    CODE(APIERR_NOMODULEDATA), CODE(APIERR_PAROVERLAP), CODE(APIERR_PARMISSING),
    CODE(APIERR_PAROVERFLOW), CODE(APIERR_PARIMPLICIT), CODE(APIERR_RUNOVERLAP),
    CODE(APIERR_RUNMISSING), CODE(APIERR_RUNOVERFLOW), CODE(APIERR_RUNIMPLICIT),
    CODE(APIERR_RUNPROTECTED), CODE(APIERR_EOLOVERLAP), CODE(APIERR_TABOVERLAP),
    CODE(APIERR_NOTINIT), CODE(APIERR_NESTING), CODE(APIERR_NOTSUPPORTED),
    CODE(APIERR_REFUSEDCMD), CODE(APIERR_REFUSEDPAR), CODE(APIERR_READONLY),
    CODE(APIERR_SERVICEFAILED), CODE(APIERR_COMMANDFAILED), CODE(APIERR_NEEDSUNDOSCOPE),
    CODE(APIERR_MISSINGCODE), CODE(APIERR_MISSINGDEF), CODE(APIERR_BADCLASSIFICATIONFORATTR),
};

#undef CODE

// The literals have their top bit set, as in 0x81060001, so the tables hold them as UInt32 and the
// conversion to GSErrCode is made in this one place.
GSErrCode Code(UInt32 value) { return static_cast<GSErrCode>(value); }

// The text for a code without any entry. A listed API code that gets it has been left out of the
// descriptions.
const std::string kUnknownDescription = "This error code is not in the collection";

struct TextCase {
  UInt32 code;
  const char* name;
  const char* description;
};

// Everything above the low byte selects a file-layer family. 0x810101FF has 0x810101 there and
// falls to FileErrors, whereas 0x81010100 has an entry of its own and is FileNotFound. One past
// the last family, 0x81010A00 is unknown. API codes have no such fallback: 0x81060003 is named and
// its neighbour 0x81060004 is not.
TEST(ErrorTexts, NamesAndDescriptions)
{
  const TextCase cases[] = {
      {0x81060001u, "APIERR_GENERAL", "General error code."},
      {0x810603EBu, "APIERR_BADCLASSIFICATIONFORATTR", "APIERR_BADCLASSIFICATIONFORATTR"},
      // Descriptions quoted byte for byte.
      {0x81060002u, "APIERR_MEMFULL", "Insufficient memory."},
      {0x81060003u, "APIERR_CANCEL", "The operation has been canceled by the user, in case of a long process."},
      {0x81060066u, "APIERR_BADINDEX", "The passed index is out of range."},
      {0x810600CBu, "APIERR_NOPLAN",
       "There is no open project. The operation cannot be executed without an open project."},
      {0x810600DCu, "APIERR_NOUSERDATA",
       "Attempt to get user data assigned to an element, but there isn\xE2\x80\x99t any."},
      {0x81060133u, "APIERR_NOACCESSRIGHT",
       "Can\xE2\x80\x99t access / create / modify / delete an item in a teamwork server."},
      {0x81060134u, "APIERR_BADPROPERTY", "The property for the passed element or attribute is not available."},
      {0x81060135u, "APIERR_BADCLASSIFICATION",
       "Can\xE2\x80\x99t set the classification for the passed element or attribute."},
      {0x810601F6u, "APIERR_PARMISSING",
       "Number of paragraphs \xE2\x80\x93 the size of paragraphs handle \xE2\x80\x93 is zero."},
      {0x81060387u, "APIERR_NOTSUPPORTED",
       "The command is not supported by the server application. It is not environment dependent. "
       "The server application cannot execute the command generally."},
      {0x8106038Cu, "APIERR_COMMANDFAILED",
       "The invoked undoable command threw an exception. Can be returned by ACAPI_CallUndoableCommand."},
      {0x810603EAu, "APIERR_MISSINGDEF",
       "The originating library part file is missing. The document name is still filled."},
      // Gaps between API codes and values next to them are not named.
      {0x81060000u, "UNKNOWN???", "This error code is not in the collection"},
      {0x81060004u, "UNKNOWN???", "This error code is not in the collection"},
      {0x81060136u, "UNKNOWN???", "This error code is not in the collection"},
      {0x810603ECu, "UNKNOWN???", "This error code is not in the collection"},
      {0u, "UNKNOWN???", "This error code is not in the collection"},
      {0xFFFFFFFFu, "UNKNOWN???", "This error code is not in the collection"},
      // The seven named file-layer codes win over their family.
      {0x81010100u, "FileNotFound", "File is not found, connection failed."},
      {0x81010101u, "NotAFile", "Not a file was specified, connection failed."},
      {0x81010102u, "AccessDenied", "Access to file or file data is denied."},
      {0x81010103u, "CreationError", "Creation of the file is failed."},
      {0x81010104u, "NoMoreOSFile", "File can not be opened because there is no free OS handle."},
      {0x81010105u, "IllegalPosition", "Illegal file position was specified."},
      {0x81010106u, "InvalidTime", "Invalid time is encountered."},
      {0x81010107u, "FileErrors", "Unknown FileErrors"},
      // Each family's first and last code, and the values just outside the ten families.
      {0x80FFFFFFu, "UNKNOWN???", "This error code is not in the collection"},
      {0x81010000u, "LocationErrors", "Unknown LocationErrors"},
      {0x810100FFu, "LocationErrors", "Unknown LocationErrors"},
      {0x810101FFu, "FileErrors", "Unknown FileErrors"},
      {0x81010200u, "FolderErrors", "Unknown FolderErrors"},
      {0x810102FFu, "FolderErrors", "Unknown FolderErrors"},
      {0x81010300u, "FileSystemErrors", "Unknown FileSystemErrors"},
      {0x810103FFu, "FileSystemErrors", "Unknown FileSystemErrors"},
      {0x81010400u, "TreeEnumeratorErrors", "Unknown TreeEnumeratorErrors"},
      {0x810104FFu, "TreeEnumeratorErrors", "Unknown TreeEnumeratorErrors"},
      {0x81010500u, "RelativeLocationErrors", "Unknown RelativeLocationErrors"},
      {0x810105FFu, "RelativeLocationErrors", "Unknown RelativeLocationErrors"},
      {0x81010600u, "TypeErrors", "Unknown TypeErrors"},
      {0x810106FFu, "TypeErrors", "Unknown TypeErrors"},
      {0x81010700u, "URLErrors", "Unknown URLErrors"},
      {0x810107FFu, "URLErrors", "Unknown URLErrors"},
      {0x81010800u, "ZipErrors", "Unknown ZipErrors"},
      {0x810108FFu, "ZipErrors", "Unknown ZipErrors"},
      {0x81010900u, "CodeChannelErrors", "Unknown CodeChannelErrors"},
      {0x810109FFu, "CodeChannelErrors", "Unknown CodeChannelErrors"},
      {0x81010A00u, "UNKNOWN???", "This error code is not in the collection"},
  };
  for (const TextCase& c : cases) {
    // Adds the code in hex to a failure message, which would otherwise show only the two strings
    // and not the table row.
    SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on char pointers would compare addresses.
    EXPECT_STREQ(ErrorName(Code(c.code)), c.name);
    EXPECT_STREQ(ErrorDescription(Code(c.code)), c.description);
  }
}

// The table above works with plain numbers; this test ties the IO constants to the same names, so
// a constant with a changed value would be noticed.
TEST(ErrorTexts, FileLayerConstantsGiveTheirOwnNames)
{
  const NamedCode fileCodes[] = {
      {IO::FileNotFound, "FileNotFound"},   {IO::NotAFile, "NotAFile"},
      {IO::AccessDenied, "AccessDenied"},   {IO::CreationError, "CreationError"},
      {IO::NoMoreOSFile, "NoMoreOSFile"},   {IO::IllegalPosition, "IllegalPosition"},
      {IO::InvalidTime, "InvalidTime"},
  };
  for (const NamedCode& c : fileCodes)
    EXPECT_STREQ(ErrorName(c.code), c.spelling);
  // Codes of the file layer that have no entry of their own fall back to the family.
  EXPECT_STREQ(ErrorName(IO::NotOpened), "FileErrors");
  // This code belongs to another family than the one before it, so the fallback is seen to follow
  // the code and not to be one fixed name.
  EXPECT_STREQ(ErrorName(IO::IllegalLocation), "LocationErrors");
}

TEST(ErrorTexts, EveryApiCodeIsNamedAfterItsConstant)
{
  // Guards against an entry dropped from the table, which the loop below could not notice.
  ASSERT_EQ(kApiCodes.size(), 74u);
  std::set<std::string> names;
  std::set<GSErrCode> codes;
  for (const NamedCode& c : kApiCodes) {
    SCOPED_TRACE(c.spelling);
    EXPECT_STREQ(ErrorName(c.code), c.spelling);
    const std::string description = ErrorDescription(c.code);
    EXPECT_FALSE(description.empty());
    // Being non-empty is not enough, since the text for unknown codes is non-empty too.
    EXPECT_NE(description, kUnknownDescription);
    names.insert(ErrorName(c.code));
    codes.insert(c.code);
  }
  // Sets drop duplicates, so equal sizes mean that no two constants share a name or a value.
  EXPECT_EQ(names.size(), kApiCodes.size());
  EXPECT_EQ(codes.size(), kApiCodes.size());
}

// Walks the text one sequence at a time: the lead byte gives the length, and every byte after it
// must have the form 10xxxxxx. For the curly apostrophe E2 80 99, E2 shifted right by four is 0xE,
// so the length is 3, and 80 and 99 both pass the mask. An empty text is valid.
bool IsValidUtf8(const std::string& text)
{
  size_t i = 0;
  while (i < text.size()) {
    // Converted to unsigned first: where char is signed, E2 would be negative and the shifted
    // value would match none of the patterns.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Length 0 marks a byte that cannot start a sequence, such as a stray 0x80. It has to be
    // refused here, because the loop would never advance on it. The second condition catches a
    // sequence cut off at the end and keeps the inner loop within the text.
    if (length == 0 || i + length > text.size())
      return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    }
    i += length;
  }
  return true;
}

// The descriptions keep the reference's typography: curly apostrophes, en dashes, UTF-8.
TEST(ErrorTexts, DescriptionsKeepTypography)
{
  std::string all;
  for (const NamedCode& c : kApiCodes) {
    const std::string description = ErrorDescription(c.code);
    SCOPED_TRACE(c.spelling);
    EXPECT_TRUE(IsValidUtf8(description));
    // A straight apostrophe would mean that a curly one had been replaced.
    EXPECT_EQ(description.find('\''), std::string::npos);
    all += description;
    // The separator keeps a mark from being found across the seam of two descriptions.
    all += '\n';
  }
  for (const char* mark : {"isn\xE2\x80\x99t", "doesn\xE2\x80\x99t", "user\xE2\x80\x99s", "Can\xE2\x80\x99t",
                           "add - on\xE2\x80\x99s"}) {
    // The marks are searched for in all descriptions joined together, so each has to occur
    // somewhere but is not tied to a particular code.
    EXPECT_NE(all.find(mark), std::string::npos) << mark;
  }
  const std::string enDash = "\xE2\x80\x93";
  for (GSErrCode dashed : {APIERR_PARMISSING, APIERR_RUNMISSING}) {
    EXPECT_NE(std::string(ErrorDescription(dashed)).find(enDash), std::string::npos) << ErrorName(dashed);
  }
}

TEST(ErrorTexts, ApiErrorNameKnowsOnlyTheOlderApiCodes)
{
  // These three have a name in ErrorName but not in ApiErrorName, so each function needs its own
  // expectation for them.
  const std::set<GSErrCode> newer = {APIERR_BADPROPERTY, APIERR_BADCLASSIFICATION, APIERR_BADCLASSIFICATIONFORATTR};
  for (const NamedCode& c : kApiCodes) {
    SCOPED_TRACE(c.spelling);
    EXPECT_STREQ(ApiErrorName(c.code), newer.count(c.code) != 0 ? "???" : c.spelling);
  }
  const struct {
    UInt32 code;
    const char* name;
  } cases[] = {
      {0x81060002u, "APIERR_MEMFULL"},
      {0x81060134u, "???"},
      {0x81010100u, "???"},  // named for ErrorName, but not an API code
      {0x81010107u, "???"},  // no families either
      {0x81060004u, "???"},
      {0u, "???"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(ApiErrorName(Code(c.code)), c.name) << std::hex << c.code;
}

}  // namespace
