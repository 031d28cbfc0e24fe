// The compute choices the compute pane offers: an API (OpenCL, CUDA...) and a
// device of that API, as small immutable values with display titles. Two API
// values for the same API are equal even when made separately, so the default
// API finds its entry in the list of choices; devices compare by identity of
// their fields and carry no platform (the engine's device index is enough for
// the backend's command line).
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_COMPUTE_CHOICE_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_COMPUTE_CHOICE_H_

#include <QHashFunctions>
#include <QString>

class QMComputeAPI {
 public:
  QMComputeAPI(const QString& title, int value) : title_(title), value_(value) {}

  // The display name ("OpenCL").
  const QString& title() const { return title_; }
  // The ComputeAPI number (1 CUDA, 2 Metal, 3 OpenCL...).
  int value() const { return value_; }
  // "title:'OpenCL', value:3".
  QString description() const;

  // Equal when both the number and the title are.
  bool operator==(const QMComputeAPI& other) const {
    return value_ == other.value_ && title_ == other.title_;
  }
  bool operator!=(const QMComputeAPI& other) const { return !(*this == other); }

 private:
  QString title_;
  int value_;
};

// The title's hash combined with the number.
size_t qHash(const QMComputeAPI& api, size_t seed = 0);

class QMComputeDevice {
 public:
  QMComputeDevice(const QString& title, int api, int device)
      : title_(title), api_(api), device_(device) {}

  // The device's name as its API reports it.
  const QString& title() const { return title_; }
  // The ComputeAPI number of the device.
  int api() const { return api_; }
  // Always 0: the engine's platform index is not carried.
  int platform() const { return 0; }
  // The device's index within its API.
  int device() const { return device_; }

 private:
  QString title_;
  int api_;
  int device_;
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_COMPUTE_CHOICE_H_
