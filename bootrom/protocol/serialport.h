#ifndef KVN_SERIALPORT_H
#define KVN_SERIALPORT_H

// Plain access to a Linux serial device through termios, poll and
// read/write. Each open descriptor keeps its own read time-out, so ports
// worked on in parallel never change each other's waits. A raised
// RomCmd::WaitInterrupt ends every wait after its grace.

#include <cstddef>

// Opens the device read-write without making it the controlling terminal,
// and asks its driver for low-latency delivery where it has that mode. Only
// terminal devices open: a regular file, a folder or anything else is
// refused untouched. On failure writes a line beginning "Could not open
// serial port" to standard error and returns -1.
int serial_open(const char *path);

// Raw mode, 8 data bits, no parity, one stop bit, no flow control, at the
// given speed. An unsupported speed prints a warning to standard output and
// uses 57600. Returns 0, or -1 when the attributes cannot be applied.
int serial_setup(int fd, int baudRate);

// Sets the read time-out of this descriptor (0 until set). Returns 0.
int serial_set_read_timeout(int fd, unsigned int milliseconds);

// One write call; the number of bytes written or -1.
int serial_write(int fd, const void *bytes, size_t count);

// Reads up to count bytes, waiting at most the descriptor's read time-out
// for each piece; stops early at a silent line, end of file or an error.
// Returns the number of bytes read.
int serial_read(int fd, void *buffer, size_t count);

// Waits at most the descriptor's read time-out until something can be read,
// then takes what is there, up to count bytes, with one read. Returns the
// number of bytes read: 0 when the line stayed silent or reached its end.
int serial_read_available(int fd, void *buffer, size_t count);

// The same with a wait of its own instead of the descriptor's time-out, for
// a caller that bounds several reads by one deadline.
int serial_read_available_within(int fd, void *buffer, size_t count, unsigned int milliseconds);

// Drops input received but not yet read. Returns 0, or -1 on an error.
int serial_discard_input(int fd);

// Closes the descriptor and forgets its read time-out. Returns the result
// of close.
int serial_close(int fd);

#endif // KVN_SERIALPORT_H
