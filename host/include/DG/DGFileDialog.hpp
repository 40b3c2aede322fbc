// The host's system dialogs: choosing a file to open or a folder.
#pragma once
#include <vector>

#include "FTM/FileTypeManager.hpp"
#include "InputOutput/Location.hpp"

namespace DG {

class GSROOT_DLL_EXPORT SystemDialog {
public:
  virtual ~SystemDialog() = default;
  // Shows the dialog; false when the user cancelled it.
  virtual bool Invoke() = 0;
};

class GSROOT_DLL_EXPORT FileDialog : public SystemDialog {
public:
  enum Type { OpenFile = 0, OpenFolder = 2 };
  // How a filter's extensions are shown.
  enum FilterOption { HideExtension = 0, DisplayExtensions = 1 };

  explicit FileDialog(Type type);
  // Adds a filter of one registered file type; answers its index, or MaxUIndex for an unknown type.
  UIndex AddFilter(FTM::TypeID type, FilterOption option = HideExtension);
  bool SetFilterText(UIndex filter, const GS::UniString& text);
  bool Invoke() override;
  // Empty when the user chose a file rather than a folder.
  IO::Location GetSelectedFolder() const { return folder; }
  USize GetSelectionCount() const { return static_cast<USize>(files.size()); }
  // Empty past the last chosen file.
  IO::Location GetSelectedFile(UIndex index) const;

private:
  struct Filter {
    FTM::TypeID type;
    GS::UniString text;
  };
  Type type;
  std::vector<Filter> filters;
  IO::Location folder;
  std::vector<IO::Location> files;
};

}  // namespace DG
