/*
 * Exercises the XDG autostart service in a temporary folder. Registering writes "<id>.desktop"
 * with a quoted Exec line, unregistering removes it, and status reads the file back. register and
 * unregister return an optional error that is empty on success, so EXPECT_FALSE on them asserts
 * success. A failure carries the service's errorDomain and a code.
 */
#include "XdgAutostartLoginItemService.h"

#include "AtomicFile.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace glimmets;

namespace {

using Status = LoginItemService::Status;

TEST(XdgAutostartLoginItemService, RegisterWritesAnEntryAndUnregisterRemovesIt) {
    testsupport::TemporaryDirectory home;
    XdgAutostartLoginItemService service(home / "autostart", "com.zentrova.DesktopGlimmets", "DesktopGlimmets",
                                         "/opt/Desktop Glimmets/bin/DesktopGlimmets");
    EXPECT_TRUE(service.isAvailable());
    EXPECT_EQ(service.status(), Status::notRegistered);

    EXPECT_FALSE(service.registerApplication());
    EXPECT_EQ(service.entryFile(), home / "autostart" / "com.zentrova.DesktopGlimmets.desktop");
    EXPECT_EQ(service.status(), Status::enabled);
    const auto read = AtomicFile::read(service.entryFile());
    EXPECT_NE(read.contents.find("Exec=\"/opt/Desktop Glimmets/bin/DesktopGlimmets\"\n"), std::string::npos);
    EXPECT_NE(read.contents.find("Type=Application\n"), std::string::npos);
    // Exactly one file may remain, so the write must leave no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "autostart"), {}), 1) << "no temp file left";

    EXPECT_FALSE(service.unregisterApplication());
    EXPECT_EQ(service.status(), Status::notRegistered);
    // Removing an entry that is already gone must still return no error.
    EXPECT_FALSE(service.unregisterApplication()) << "removing a missing entry is not an error";
}

TEST(XdgAutostartLoginItemService, ExecIsQuotedAndEscaped) {
    XdgAutostartLoginItemService service("/tmp", "id", "Name", "/a/b$c\"d\\e%f`g");
    EXPECT_NE(service.entryText().find(R"(Exec="/a/b\\$c\\"d\\\\e%%f\\`g")"), std::string::npos)
        << service.entryText();
}

TEST(XdgAutostartLoginItemService, HiddenEntryCountsAsOff) {
    testsupport::TemporaryDirectory home;
    XdgAutostartLoginItemService service(home.path(), "id", "Name", "/usr/bin/app");
    // A file at the entry path with Hidden=true reads as notRegistered, not enabled.
    ASSERT_TRUE(AtomicFile::write(service.entryFile(), "[Desktop Entry]\nHidden=true\n"));
    EXPECT_EQ(service.status(), Status::notRegistered);
}

TEST(XdgAutostartLoginItemService, FailuresAreReportedWithDomainAndCode) {
    testsupport::TemporaryDirectory home;
    // A relative executable path makes the service unavailable, and register then fails with
    // unusableExecutable. A newline in an absolute path also makes it unavailable.
    XdgAutostartLoginItemService relative(home.path(), "id", "Name", "bin/app");
    EXPECT_FALSE(relative.isAvailable());
    auto error = relative.registerApplication();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, XdgAutostartLoginItemService::errorDomain);
    EXPECT_EQ(error->code, XdgAutostartLoginItemService::unusableExecutable);
    EXPECT_FALSE(XdgAutostartLoginItemService(home.path(), "id", "N", "/bin/a\nb").isAvailable());

    // A file where the autostart folder should be: the entry cannot be written.
    { std::ofstream(home / "blocked") << "x"; }
    // A plain file named "blocked" stands where the folder should be, so the write fails with
    // writeFailed and status stays notRegistered.
    XdgAutostartLoginItemService blocked(home / "blocked", "id", "Name", "/usr/bin/app");
    error = blocked.registerApplication();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, XdgAutostartLoginItemService::writeFailed);
    EXPECT_EQ(blocked.status(), Status::notRegistered);
}

}  // namespace
