// The common base of everything the asset registry (asset_manager.h) holds: an
// asset has a name, as its source gave it, and a kind. The registry keys each
// asset by its kind's type identifier and its lower-case name ("file:l10n/en.json").
// Archive entries are FileAssets (file_asset.h); ImageAssets (image_asset.h) are
// only ever added by code.
#ifndef BASE_ASSET_H_
#define BASE_ASSET_H_

#include <string>

enum AssetType : int {
  kAssetTypeImage = 0,
  kAssetTypeFile = 1,
};

class Asset {
 public:
  Asset() = default;
  explicit Asset(const std::string& name) : name_(name) {}
  virtual ~Asset() = default;

  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  virtual AssetType type() const = 0;
  // The registry key's prefix ("file", "image").
  virtual std::string type_identifier() const = 0;

  // The name in the case its source gave it.
  const std::string& name() const { return name_; }
  void set_name(const std::string& name) { name_ = name; }

 private:
  std::string name_;
};

#endif  // BASE_ASSET_H_
