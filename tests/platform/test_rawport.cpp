/*
 * Checks how a port name becomes a device path and how bytes are written to it, using ordinary
 * files as printers. A path set for a port stays in force for later calls, so a test clears it or
 * sets its own before writing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/rawport.h"

TEST(RawPort, PortsMapToTheirDeviceOrTheSetPath) {
  struct Case { QString port, path; };
  // Devices count from zero and ports from one: LPT3 is lp2 and USB002 is lp1, while LPT0 has no
  // device and yields an empty path.
  const std::vector<Case> usual = {
      {"LPT1", "/dev/lp0"}, {"lpt3", "/dev/lp2"}, {"USB001", "/dev/usb/lp0"}, {"USB002", "/dev/usb/lp1"},
      {"COM1", ""}, {"", ""}, {"LPT0", ""},
  };
  for (const Case& c : usual) EXPECT_EQ(rawport::portPath(c.port), c.path) << c.port.toStdString();

  rawport::setPortPath("lpt1", "/tmp/korvani-lpt1.txt");
  EXPECT_EQ(rawport::portPath("LPT1"), "/tmp/korvani-lpt1.txt");
  EXPECT_EQ(rawport::portPath("LPT3"), "/dev/lp2");  // the others keep their device
  // An empty path takes the setting away again.
  rawport::setPortPath("LPT1", "");
  EXPECT_EQ(rawport::portPath("LPT1"), "/dev/lp0");
}

TEST(RawPort, WritesTheBytesWholeOrSaysWhyNot) {
  QTemporaryDir dir;
  const QString file = dir.filePath("lpt1.prn");
  rawport::setPortPath("LPT1", file);
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older, longer print job\r\n");
  old.close();

  // These 15 bytes replace 28, so a write that did not truncate would leave the old job's tail.
  const QByteArray job("\x0E" "TITLE\r\n\x12" "line\r\n", 15);
  rawport::write("LPT1", job);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), job);

  struct Bad { QString port, path, says; };
  const std::vector<Bad> bad = {
      {"LPT3", dir.filePath("no/such/folder/lpt3.prn"), "The printer port LPT3 (" + dir.filePath("no/such/folder/lpt3.prn") + ") cannot be opened"},
      {"USB001", "/dev/korvani-no-printer", "The printer port USB001 (/dev/korvani-no-printer) cannot be opened"},
      {"PRN", "", "\"PRN\" is not a printer port."},
  };
  for (const Bad& b : bad) {
    if (!b.path.isEmpty()) rawport::setPortPath(b.port, b.path);
    try {
      rawport::write(b.port, job);
      ADD_FAILURE() << "written to " << b.port.toStdString();
    } catch (const rawport::Error& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(b.says)) << e.what();
    }
  }
  // A failed open must not leave a plain file where the device was expected.
  EXPECT_FALSE(QFile::exists("/dev/korvani-no-printer"));
}
