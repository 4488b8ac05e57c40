/*
 * Tests that GSettingsBooleanReader reads and writes booleans from a schema folder compiled for
 * the test, that DesktopAccessibilitySettings turns the animations and high-contrast keys into
 * reduceMotion and increaseContrast, and that GlimmetAccessibilityDisplayOptionsNotice signals
 * those changes. Each test writes its schemas to a temporary directory and compiles them with
 * glib-compile-schemas, and skips when that tool is not on the PATH. The settings and the notice
 * share the test's reader, so a value written through setBoolean is the value they then observe.
 */
#include "Runtime/Accessibility/GSettingsBooleanReader.h"
#include "Runtime/Accessibility/GlimmetAccessibilityDisplayOptionsNotice.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "ScopedTestApplication.h"
#include "TemporaryDirectory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <fstream>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// Writes the schemas and compiles them into the folder; false when the schema compiler is missing.
bool compileSchemas(const fs::path& folder, const std::string& schemas) {
    // findExecutable searches the PATH and returns an empty string when nothing is found, which
    // makes every caller skip its test.
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas"));
    if (compiler.isEmpty()) return false;
    // Wraps all the given schema elements in one schemalist; the compiler writes its compiled
    // output into the same folder.
    std::ofstream(folder / "test.gschema.xml") << "<schemalist>" << schemas << "</schemalist>\n";
    // execute returns the process's exit code, or a negative value when the process cannot start
    // or it crashes, so only 0 counts as success.
    return QProcess::execute(compiler, {QString::fromStdString(folder.string())}) == 0;
}

// For example, schema("org.example.look", k) gives <schema id="org.example.look"
// path="/org.example.look/">k</schema>.
std::string schema(const std::string& id, const std::string& keys) {
    return "<schema id=\"" + id + "\" path=\"/" + id + "/\">" + keys + "</schema>";
}

// type is a GVariant type string ("b" for boolean, "s" for string), and value is written in
// GVariant text form, which is why a string default carries quotes, as in 'plain'.
std::string key(const std::string& name, const std::string& type, const std::string& value) {
    return "<key name=\"" + name + "\" type=\"" + type + "\"><default>" + value + "</default></key>";
}

}  // namespace

TEST(GSettingsBooleanReader, ReadsInstalledBooleansAndNothingElseWithoutEndingTheProcess) {
    TemporaryDirectory folder;
    if (!compileSchemas(folder.path(), schema("org.example.look", key("animated", "b", "true") + key("theme", "s", "'plain'")))) {
        GTEST_SKIP() << "glib-compile-schemas is not installed";
    }
    GSettingsBooleanReader reader(folder.path());
    EXPECT_EQ(reader.boolean("org.example.look", "animated"), true);
    // The write succeeds, and the next read from the same reader returns the new value.
    EXPECT_TRUE(reader.setBoolean("org.example.look", "animated", false));
    EXPECT_EQ(reader.boolean("org.example.look", "animated"), false);

    // A string key, an unknown key and an unknown schema all read as nullopt, and writing to any
    // of them returns false.
    EXPECT_EQ(reader.boolean("org.example.look", "theme"), std::nullopt) << "not a boolean";
    EXPECT_EQ(reader.boolean("org.example.look", "missing"), std::nullopt);
    EXPECT_EQ(reader.boolean("org.example.absent", "animated"), std::nullopt);
    EXPECT_FALSE(reader.setBoolean("org.example.absent", "animated", true));
    EXPECT_FALSE(reader.setBoolean("org.example.look", "theme", true));

    // The system's schemas: a schema nobody installs reads as none instead of aborting.
    EXPECT_EQ(GSettingsBooleanReader().boolean("com.zentrova.glimmets.nothing", "x"), std::nullopt);
    // A folder without compiled schemas has none at all.
    TemporaryDirectory empty;
    EXPECT_EQ(GSettingsBooleanReader(empty.path()).boolean("org.example.look", "animated"), std::nullopt);
}

// Animations on reads as no reduced motion, and high contrast off as no increased contrast; each
// flips once its key is changed.
TEST(DesktopAccessibilitySettings, ReadsGnomeAnimationsAndHighContrastAndIsOffWhereTheyAreMissing) {
    ScopedTestApplication app;
    TemporaryDirectory folder;
    if (!compileSchemas(folder.path(), schema(DesktopAccessibilitySettings::interfaceSchema,
                                       key(DesktopAccessibilitySettings::animationsKey, "b", "true")) +
                                    schema(DesktopAccessibilitySettings::accessibilityInterfaceSchema,
                                           key(DesktopAccessibilitySettings::highContrastKey, "b", "false")))) {
        GTEST_SKIP() << "glib-compile-schemas is not installed";
    }
    auto reader = std::make_shared<GSettingsBooleanReader>(folder.path());
    // The settings share the reader, so the writes below reach them without rebuilding the
    // settings.
    const DesktopAccessibilitySettings settings(reader);
    EXPECT_FALSE(settings.reduceMotion());
    EXPECT_FALSE(settings.increaseContrast());
    reader->setBoolean(DesktopAccessibilitySettings::interfaceSchema, DesktopAccessibilitySettings::animationsKey, false);
    reader->setBoolean(DesktopAccessibilitySettings::accessibilityInterfaceSchema,
                       DesktopAccessibilitySettings::highContrastKey, true);
    EXPECT_TRUE(settings.reduceMotion()) << "read afresh at each call";
    EXPECT_TRUE(settings.increaseContrast());

    TemporaryDirectory empty;
    // A reader over a folder with no compiled schemas reads every key as missing, and both options
    // then fall back to false.
    const DesktopAccessibilitySettings bare(std::make_shared<GSettingsBooleanReader>(empty.path()));
    EXPECT_FALSE(bare.reduceMotion());
    EXPECT_FALSE(bare.increaseContrast());
}

// The notice counts one change for the two writes made back to back, ignores clock-show-seconds in
// the same schema, and counts again for a later write to animations.
TEST(GlimmetAccessibilityDisplayOptionsNotice, TellsOnceOfAChangeToAnimationsOrContrastAndNothingElse) {
    ScopedTestApplication app;
    TemporaryDirectory folder;
    if (!compileSchemas(folder.path(), schema(DesktopAccessibilitySettings::interfaceSchema,
                                              key(DesktopAccessibilitySettings::animationsKey, "b", "true") +
                                                  key("clock-show-seconds", "b", "false")) +
                                           schema(DesktopAccessibilitySettings::accessibilityInterfaceSchema,
                                                  key(DesktopAccessibilitySettings::highContrastKey, "b", "false")))) {
        GTEST_SKIP() << "glib-compile-schemas is not installed";
    }
    auto reader = std::make_shared<GSettingsBooleanReader>(folder.path());
    GlimmetAccessibilityDisplayOptionsNotice notice(reader);
    int told = 0;
    QObject::connect(&notice, &GlimmetAccessibilityDisplayOptionsNotice::displayOptionsDidChange, [&] { ++told; });
    // Runs the event loop for a while: long enough for a change to arrive, without a condition to wait for.
    auto settle = [] {
        // Runs the event loop for a fixed 300 ms, so a stray signal has time to arrive before told
        // is checked.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    auto eventually = [&](int count) {
        // Runs the event loop until told reaches count or 5 s pass, and reports whether the count
        // was reached.
        QElapsedTimer timer;
        timer.start();
        while (told < count && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return told >= count;
    };

    reader->setBoolean(DesktopAccessibilitySettings::interfaceSchema, DesktopAccessibilitySettings::animationsKey, false);
    reader->setBoolean(DesktopAccessibilitySettings::accessibilityInterfaceSchema,
                       DesktopAccessibilitySettings::highContrastKey, true);
    ASSERT_TRUE(eventually(1)) << "animations off and higher contrast were not told";
    settle();
    EXPECT_EQ(told, 1) << "two changes at once are told once";

    reader->setBoolean(DesktopAccessibilitySettings::interfaceSchema, "clock-show-seconds", true);
    settle();
    EXPECT_EQ(told, 1) << "another setting of the same schema is no display option";

    // Turning animations back on is a separate change, so it raises the count to 2.
    reader->setBoolean(DesktopAccessibilitySettings::interfaceSchema, DesktopAccessibilitySettings::animationsKey, true);
    EXPECT_TRUE(eventually(2));
}
