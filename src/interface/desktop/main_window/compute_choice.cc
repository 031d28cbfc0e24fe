// Text and hash of the compute choices.
#include "interface/desktop/main_window/compute_choice.h"

QString QMComputeAPI::description() const {
  return QString("title:'%1', value:%2").arg(title_).arg(value_);
}

size_t qHash(const QMComputeAPI& api, size_t seed) {
  return qHash(api.title(), seed) ^ static_cast<size_t>(api.value());
}
