// Pictures of dialog items: icon resources ('GICN') of a resource module.
#pragma once
#include "ACAPI/APIdefs.hpp"

namespace DG {

class GSROOT_DLL_EXPORT Image {
public:
  Image() = default;
  Image(GSResModule module, GSResID resId) : module(module), resId(resId) {}
  virtual ~Image() = default;
  GSResModule GetResourceModule() const { return module; }
  GSResID GetResourceId() const { return resId; }
  bool IsEmpty() const { return module == nullptr; }

private:
  GSResModule module = nullptr;
  GSResID resId = 0;
};

class GSROOT_DLL_EXPORT Icon : public Image {
public:
  Icon() = default;
  Icon(GSResModule module, GSResID resId) : Image(module, resId) {}
};

}  // namespace DG
