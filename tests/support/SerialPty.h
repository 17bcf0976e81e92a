#pragma once
// A serial reader fed through a pseudo-terminal: the test writes on the master side and waits
// until the reader's port has taken the bytes and its handlers have run, not for a guessed time.

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <sys/ioctl.h>

namespace testsupport {

// Waits until `port` has read what was just written on the master of the pseudo-terminal whose
// slave side is `slaveFd`: a read signalled since `reads` was armed, nothing left in the
// terminal's queue and nothing left unread in the port (its readyRead handlers took it all).
inline bool waitTillRead(QSerialPort &port, int slaveFd, QSignalSpy &reads, int timeoutMs = 5000)
{
    const auto queued = [slaveFd] {
        int n = 0;
        return ::ioctl(slaveFd, FIONREAD, &n) == 0 ? n : -1;
    };
    return QTest::qWaitFor([&] { return !reads.isEmpty() && queued() == 0 && port.bytesAvailable() == 0; }, timeoutMs);
}

} // namespace testsupport
