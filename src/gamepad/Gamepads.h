#pragma once
// The pads, read through SDL 2's game controller API (SDL loaded on the first start, see
// SdlLibrary.h). Between start() and stop() SDL's joystick and game controller subsystems run
// (no video), every pad is open, and they are read every 16 ms on the owner's thread:
//  - any number of pads, each driving; pads plugged in or pulled out while reading are taken
//    or let go (SDL's added and removed events);
//  - a pad SDL has a game-controller mapping for reads by its named buttons; any other
//    joystick by its hat, first two axes and first two buttons (A and B);
//  - what each pad does becomes actions (PadInput: deadzone, repeat, a control held as the pad
//    is opened counts once let go).
// stop() closes every pad and shuts the two subsystems down, so another program (z26) has the
// pads to itself; start() opens them again. SDL is kept from setting signal handlers of its
// own, so SIGTERM and SIGINT still end the program.
//
// Actions are handed out once SDL's events have been read, one at a time; a receiver may open
// a dialog that reads the pads inside it, or stop the reading, which drops the actions left.

#include "gamepad/PadAction.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

union SDL_Event;

class Gamepads : public QObject
{
    Q_OBJECT
public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    explicit Gamepads(QObject *parent = nullptr);
    ~Gamepads() override;

    // For tests: the clock the repeats follow.
    void setClock(Clock clock);

    // False when SDL is missing or its subsystems would not start (nothing reads then).
    bool start();
    void stop();
    bool isRunning() const { return m_running; }
    // The pads open now.
    int padCount() const { return int(m_pads.size()); }

    // One read: what SDL has gathered, the repeats due, then the actions (the timer's work).
    void poll();

Q_SIGNALS:
    void action(PadAction action);
    // Pads came or went, or the reading started or stopped.
    void padsChanged(int count);

private:
    struct Pad;
    void openPad(int deviceIndex);
    void closePad(int instanceId);
    Pad *find(int instanceId) const;
    void handle(const union SDL_Event &event, qint64 now);
    void deliver();
    void countChanged(int before);

    Clock m_clock;
    QElapsedTimer m_started;
    QTimer m_timer;
    bool m_running = false;
    std::vector<std::unique_ptr<Pad>> m_pads;
    QList<PadAction> m_pending;
};
