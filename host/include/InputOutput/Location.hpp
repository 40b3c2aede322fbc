// The host's file-system names and locations.
#pragma once
#include "GSRoot/UniString.hpp"

namespace IO {

constexpr GSErrCode IllegalLocation = LocationErrors + 1;
constexpr GSErrCode NameNotFound = LocationErrors + 2;

class GSROOT_DLL_EXPORT Name {
public:
  Name() = default;
  Name(const GS::UniString& name) : name(name) {}
  Name(const char* name) : name(name) {}
  GS::UniString ToString() const { return name; }
  GS::UniString GetBase() const;       // without the last extension
  GS::UniString GetExtension() const;  // after the last '.', empty when none
  bool IsEmpty() const { return name.IsEmpty(); }
  bool operator==(const Name& other) const { return name == other.name; }

private:
  GS::UniString name;
};

// A location is an absolute path of names; the empty location names nothing.
class GSROOT_DLL_EXPORT Location {
public:
  Location() = default;
  explicit Location(const GS::UniString& path) { Set(path); }

  GSErrCode Set(const GS::UniString& path);
  bool IsEmpty() const { return path.IsEmpty(); }
  GSErrCode AppendToLocal(const Name& name);
  GSErrCode DeleteLastLocalName();
  GSErrCode GetLastLocalName(Name* name) const;
  GSErrCode SetLastLocalName(const Name& name);
  GSErrCode ToDisplayText(GS::UniString* text) const;
  GSErrCode ToPath(GS::UniString* text) const { return ToDisplayText(text); }
  GS::UniString ToDisplayText() const { return path; }
  std::string ToNativePath() const { return path.ToUtf8(); }
  bool IsLegalInNativeFileSystem() const;
  bool operator==(const Location& other) const { return path == other.path; }
  bool operator!=(const Location& other) const { return !(path == other.path); }

private:
  GS::UniString path;
};

}  // namespace IO
