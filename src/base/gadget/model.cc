// The common row operations: lookup by platform and the family listing.
#include "base/gadget/model.h"

#include "base/gadget/android_model.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/db.h"
#include "base/gadget/ios_model.h"
#include "base/gadget/mac_model.h"
#include "base/string_util.h"

namespace gadget {

// Each branch turns the subclass pointer into a shared_ptr<Model>. similar() passes platform()
// back in here, so each subclass's platform text must match one of these branches.
std::shared_ptr<Model> Model::lookup(const std::string& platform, int id) {
  if (platform == "ios") return iOSModel::lookup(id);
  if (platform == "android") return AndroidModel::lookup(id);
  if (platform == "processor") return CPUModel::lookup(id);
  if (platform == "mac") return MacModel::lookup(id);
  return nullptr;
}

// Only ids are read here. Each row is then built again through lookup, so the list holds a new
// object for this row too. Rows whose lookup finds nothing are skipped. A family of "" matches
// rows whose family is the empty text, never NULL ones.
std::vector<std::shared_ptr<Model>> Model::similar() {
  sqlite3* db = database();
  // table() is one of our own four literals, never outside text.
  std::string query = string_format("SELECT id FROM %s WHERE family = ?", table().c_str());
  sqlite3_stmt* stmt = nullptr;
  detail::StatementGuard guard(&stmt);
  GADGET_SQLITE(db, sqlite3_prepare_v2(db, query.data(), query.length(), &stmt, NULL));
  GADGET_SQLITE(db, sqlite3_bind_text(stmt, 1, family.data(), family.length(), SQLITE_STATIC));
  std::vector<std::shared_ptr<Model>> rows;
  // The loop stops at the first result other than SQLITE_ROW, so a step error ends the list
  // without throwing.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (auto row = lookup(platform(), sqlite3_column_int(stmt, 0))) rows.push_back(row);
  }
  return rows;
}

}  // namespace gadget
