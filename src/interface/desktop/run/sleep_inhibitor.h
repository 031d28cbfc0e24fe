// Keeping the machine awake while a benchmark runs: a logind inhibitor lock
// ("sleep" and "idle", mode "block") taken over the system D-Bus. logind holds
// the lock as long as the descriptor it hands out stays open, so the token this
// returns is that descriptor; dropping the token lets the machine sleep again.
// Where there is no system bus or no logind (containers, minimal systems) the
// token is null and nothing else happens: a run never depends on it.
#ifndef INTERFACE_DESKTOP_RUN_SLEEP_INHIBITOR_H_
#define INTERFACE_DESKTOP_RUN_SLEEP_INHIBITOR_H_

#include <QString>
#include <memory>

// Asks logind to keep the machine awake for reason; null when it cannot. May
// block for up to two seconds while the bus answers; call it off the UI thread.
std::shared_ptr<void> qmInhibitSleep(const QString& reason);

#endif  // INTERFACE_DESKTOP_RUN_SLEEP_INHIBITOR_H_
