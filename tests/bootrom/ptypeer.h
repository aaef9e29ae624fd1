#ifndef KVN_TEST_PTYPEER_H
#define KVN_TEST_PTYPEER_H

// A bare pseudo-terminal peer: the test plays the device by writing and
// reading raw bytes on the master side while the code under test opens the
// slave path as a serial port.

#include <QByteArray>
#include <QString>

#include <chrono>

class PtyPeer
{
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    void send(const QByteArray &bytes);
    // Everything the host wrote within `wait`, stopping early once `count`
    // bytes are there (count < 0: collect for the whole wait).
    QByteArray receive(int count, std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
    // Closes the master: the host's writes fail from now on.
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;  // keeps the line up between host opens
    QString m_slavePath;
};

QByteArray bytesFromHex(const char *hex);

#endif // KVN_TEST_PTYPEER_H
