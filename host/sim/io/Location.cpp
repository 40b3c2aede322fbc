/*
 * Edits a location as text alone, without looking at the disk. Set drops trailing separators, so
 * the last separator left marks where the last name starts, and the methods that read, remove or
 * replace that name rely on it.
 */
#include "InputOutput/Location.hpp"

#include "sim/Faults.hpp"

namespace IO {
namespace {

constexpr GS::UniChar kSeparator = u'/';

}  // namespace

// A dot in first place starts no extension: "a.tar.gz" splits into "a.tar" and "gz", while
// ".profile" is all base.
GS::UniString Name::GetBase() const {
  UIndex dot = name.FindLast(u'.');
  return dot == GS::MaxUIndex || dot == 0 ? name : name.GetSubstring(0, dot);
}

GS::UniString Name::GetExtension() const {
  UIndex dot = name.FindLast(u'.');
  return dot == GS::MaxUIndex || dot == 0 ? GS::UniString() : name.GetSubstring(dot + 1, GS::MaxUSize);
}

GSErrCode Location::Set(const GS::UniString& text) {
  path = text;
  // One spelling per location: no trailing separator except for the root.
  while (path.GetLength() > 1 && path.GetLast() == kSeparator) path.Delete(path.GetLength() - 1, 1);
  return NoError;
}

GSErrCode Location::AppendToLocal(const Name& name) {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::Location::AppendToLocal"); injected != NoError) return injected;
  GS::UniString text = name.ToString();
  if (text.IsEmpty() || text.Contains(kSeparator) || path.IsEmpty()) return IllegalLocation;
  // The root already ends in a separator, so "/" and "a" give "/a".
  if (path.GetLast() != kSeparator) path += kSeparator;
  path += text;
  return NoError;
}

GSErrCode Location::DeleteLastLocalName() {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::Location::DeleteLastLocalName"); injected != NoError) return injected;
  UIndex at = path.FindLast(kSeparator);
  if (at == GS::MaxUIndex || path.GetLength() <= 1) return NameNotFound;
  // "/a/b" is cut at 2 to "/a"; "/a" has its separator at 0 and keeps that one character, the
  // root.
  path = path.GetSubstring(0, at == 0 ? 1 : at);
  return NoError;
}

GSErrCode Location::GetLastLocalName(Name* name) const {
  UIndex at = path.FindLast(kSeparator);
  if (at == GS::MaxUIndex || at + 1 >= path.GetLength()) return NameNotFound;
  *name = Name(path.GetSubstring(at + 1, GS::MaxUSize));
  return NoError;
}

// Removal comes first, so the root, which has no last name, is refused unchanged.
GSErrCode Location::SetLastLocalName(const Name& name) {
  if (GSErrCode err = DeleteLastLocalName(); err != NoError) return err;
  return AppendToLocal(name);
}

GSErrCode Location::ToDisplayText(GS::UniString* text) const {
  if (text == nullptr) return IllegalLocation;
  *text = path;
  return NoError;
}

bool Location::IsLegalInNativeFileSystem() const {
  // A NUL would end the path early in system calls that take C strings.
  return !path.IsEmpty() && path[0] == kSeparator && !path.Contains(GS::UniChar(0));
}

}  // namespace IO
