/*
 * Checks how an argument text becomes a list of program arguments, what the user is told when a
 * start fails, and which help topic belongs to a dialog number. The argument functions are
 * compared directly with expected lists. The start tests run against a recording starter and
 * scripted message boxes, so no program is launched and no box waits for an answer.
 */
#include "app/ProgramLaunch.h"
#include "dialogs/HelpRequest.h"
#include "fakes/RecordingStarter.h"
#include "fakes/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace tarquel {
namespace {

using Args = std::vector<std::string>;

TEST(ProgramLaunch, SplitsTheArgumentTextByItsQuotingRules) {
    // Blanks and tabs separate arguments only outside quotes, and quotes may open in the middle of
    // one. A doubled quote inside quotes stands for one quote character, so the three quotes that
    // end the "hallo" case are one literal quote and the closing one. Shell characters have no
    // meaning.
    struct Case {
        const char* text;
        Args args;
    } cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"/p %1", {"/p", "%1"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"zwei Wörter\" drei", {"zwei Wörter", "drei"}},
        {"--titel=\"A B\"x", {"--titel=A Bx"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"sagt \"\"hallo\"\"\"", {"sagt \"hallo\""}},
        {"\"offen bis zum Ende", {"offen bis zum Ende"}},
        {"$(rm -rf ~) ; `x` | y", {"$(rm", "-rf", "~)", ";", "`x`", "|", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.text), c.args) << c.text;
}

TEST(ProgramLaunch, TheDocumentNameIsAlwaysInsideExactlyOneArgument) {
    // Names that would break apart or be expanded if they were put in before the text is split:
    // "/tmp/zwei Wörter.txt" would become two arguments. The name holding "%1" must not be
    // replaced a second time, and the empty name must still fill its place.
    const std::string hostile[] = {
        "/tmp/zwei Wörter.txt",
        "/tmp/\"zitiert\".txt",
        "/tmp/a;b.txt",
        "/tmp/$(touch x).txt",
        "-rf",
        "/tmp/%1.txt",
        "/tmp/tab\there",
        "/tmp/'einfach'",
        "/tmp/back\\slash",
        "/tmp/new\nline",
        "",
    };
    for (const std::string& name : hostile) {
        EXPECT_EQ(BuildArguments("/p %1", &name), (Args{"/p", name})) << name;
        EXPECT_EQ(BuildArguments("\"%1\"", &name), (Args{name})) << name;
        EXPECT_EQ(BuildArguments("--datei=%1 -x", &name), (Args{"--datei=" + name, "-x"})) << name;
    }
    // Only the first "%1" is the document; without a document it stays.
    std::string doc = "/t/a b";
    EXPECT_EQ(BuildArguments("%1 %1", &doc), (Args{"/t/a b", "%1"}));
    EXPECT_EQ(BuildArguments("/p %1", nullptr), (Args{"/p", "%1"}));
    EXPECT_TRUE(WantsDocument("x%1"));
    EXPECT_FALSE(WantsDocument("%2 %"));
}

TEST(ProgramLaunch, TheAssociatedProgramReportsNoAssociationAndFailures) {
    ScriptedMessages boxes;
    // Declared after the boxes it refers to, so it ends before they are destroyed.
    ScopedMessages scope(boxes);
    RecordingStarter starter;
    EXPECT_TRUE(StartAssociatedProgram("/tmp/a b.pdf"));
    EXPECT_EQ(starter.associated, (Args{"/tmp/a b.pdf"}));
    EXPECT_TRUE(boxes.shown.empty());

    // The starter's result is set by hand. A missing association and a failed start both return
    // false, and only the message tells them apart.
    starter.associationResult = AssociationNone;
    EXPECT_FALSE(StartAssociatedProgram("/tmp/x.unbekannt"));
    EXPECT_EQ(boxes.Last().caption, "Tarquel: Programm starten");
    EXPECT_EQ(boxes.Last().text, "Diese Datei ist mit keiner Anwendung\nverknüpft!");

    starter.associationResult = AssociationFailed;
    EXPECT_FALSE(StartAssociatedProgram("/tmp/weg.txt"));
    EXPECT_EQ(boxes.Last().text, "/tmp/weg.txt\nkann nicht gestartet werden!");
    EXPECT_EQ(boxes.Last().icon, MessageIcon::Stop);

    ReportStartError("/usr/bin/fehlt", "Die Programmdatei ist nicht vorhanden.");
    EXPECT_EQ(boxes.Last().text,
              "/usr/bin/fehlt\nkann nicht gestartet werden!\n\nDie Programmdatei ist nicht "
              "vorhanden.");
}

TEST(DialogHelp, EveryDialogHelpNumberOpensItsTopic) {
    const std::pair<int, int> table[] = {
        {1033, 137}, {1034, 138}, {1035, 1035}, {1037, 115},  {1038, 144},
        {1039, 146}, {1040, 163}, {1041, 164},  {1042, 1042}, {1043, 177},
        {1044, 118}, {1045, 119}, {1046, 2144}, {1047, 2145}, {1048, 1048},
    };
    for (auto [number, topic] : table) EXPECT_EQ(HelpTopicOfDialog(number), topic) << number;
    // 1036 lies inside the range of the table but has no topic; 1032 and 1049 lie just outside it.
    // All of them give 0.
    for (int unknown : {0, 1032, 1036, 1049}) EXPECT_EQ(HelpTopicOfDialog(unknown), 0);
}

} // namespace
} // namespace tarquel
