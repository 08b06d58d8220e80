// The command reference generator: headers in SCPI notation, and a document that changes with
// every table row and reference entry, so that the check of docs/commands.md catches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "scpi_gen/CommandTree.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "tools/commands-doc/CommandsDoc.h"
#include "tools/commands-doc/HeaderPaths.h"

namespace {

// The element of items for handler. One that is missing ends the test with a failure that says
// what was looked for, rather than letting it read past the end.
template <typename Items>
auto& ItemFor(Items& items, CommandHandler handler, const std::string& what)
{
    const auto item =
        std::find_if(items.begin(), items.end(), [handler](const auto& candidate) { return candidate.handler == handler; });
    if (item == items.end())
        throw std::logic_error("no " + what + " for the handler asked for");
    return *item;
}

// The generator's tables and reference, with a made-up answer to every query.
DocInput GeneratorInput()
{
    DocInput input;
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        input.levels.push_back(GeneratorLevel(level));
    }
    input.reference = GeneratorCommandReference();
    input.ask = [](const std::string& query) { return "answer to " + query; };
    input.personality = "a test.";
    return input;
}

class CommandsDoc : public ::testing::Test {
protected:
    // The row of the level with this keyword, changed by change.
    void ChangeRow(int level, const char* keyword, const std::function<void(CommandNode&)>& change)
    {
        const CommandLevel original = input.levels[static_cast<std::size_t>(level)];
        changed.assign(original.table, original.table + original.count);
        const auto row = std::find_if(changed.begin(), changed.end(),
                                      [keyword](const CommandNode& node) { return std::string(node.keyword) == keyword; });
        ASSERT_NE(row, changed.end());
        change(*row);
        input.levels[static_cast<std::size_t>(level)] = {changed.data(), original.count};
    }

    CommandReference& EntryOf(CommandHandler handler) { return ItemFor(input.reference, handler, "reference entry"); }

    DocInput input = GeneratorInput();
    std::vector<CommandNode> changed;
};

const TreeCommand& CommandOf(const std::vector<TreeCommand>& commands, CommandHandler handler)
{
    return ItemFor(commands, handler, "command in the tables");
}

TEST_F(CommandsDoc, HeadersAreWrittenInScpiNotationWithTheShortestToSend)
{
    const std::vector<TreeCommand> commands = CollectCommands(input.levels);
    const TreeCommand& power = CommandOf(commands, HandlePowerLevel);
    EXPECT_EQ(power.headers, std::vector<std::string>{"[SOURce]:POWer[:LEVel][:IMMediate][:AMPLitude]"});
    EXPECT_EQ(power.shortHeader, "POW");
    const TreeCommand& cw = CommandOf(commands, HandleFrequencyCw);
    EXPECT_EQ(cw.headers, (std::vector<std::string>{"[SOURce]:FREQuency[:CW]", "[SOURce]:FREQuency[:FIXed]"}));
    EXPECT_EQ(cw.shortHeader, "FREQ");
    EXPECT_EQ(CommandOf(commands, HandleSystemErrorNext).headers, std::vector<std::string>{"SYSTem:ERRor[:NEXT]"});
    EXPECT_EQ(CommandOf(commands, HandlePulmState).shortHeader, "PULM:STAT");
    EXPECT_EQ(CommandOf(commands, HandleIdn).shortHeader, "*IDN");
}

TEST_F(CommandsDoc, EveryTableRowChangeShowsInTheDocument)
{
    const std::string document = RenderCommandsDoc(input);
    EXPECT_EQ(FirstDifference(document, RenderCommandsDoc(input)), "");
    EXPECT_NE(document.find("### `[SOURce]:FREQuency:STARt`"), std::string::npos);
    EXPECT_NE(document.find("`FREQ:STAR?` answers `answer to FREQ:STAR?`"), std::string::npos);

    const std::vector<std::function<void(CommandNode&)>> changes = {
        [](CommandNode& node) { node.shortLength = 3; },                       // another short form
        [](CommandNode& node) { node.syntax.access = ACCESS_QUERY; },          // a form less
        [](CommandNode& node) { node.syntax.specs = nullptr, node.syntax.specCount = 0; },  // no parameter
        [](CommandNode& node) { node.handler = HandleFrequencyStop; },         // another command
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        input = GeneratorInput();
        ChangeRow(2, "start", changes[i]);
        EXPECT_NE(FirstDifference(document, RenderCommandsDoc(input)), "") << "change " << i;
    }
}

// The forms that exist only in the standard answers count: in the heading's "?", the forms, the
// parameter and the start-up answer, which a generator just opened refuses.
TEST_F(CommandsDoc, FormsOfTheStandardAnswersAreShownAsNeedingThem)
{
    const std::string document = RenderCommandsDoc(input);
    const std::string refused = "answers `refused: -113,\"Undefined header\"`, until the standard answers are switched on";
    struct Case {
        const char* heading;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"*TST?", {"- Forms: query only; needs the standard answers", "`*TST?` " + refused}},
        {"*ESE", {"- Forms: set and query; needs the standard answers", "- Parameter: a number", "`*ESE?` " + refused}},
        {"*OPC?", {"- Forms: set and query; the set form needs the standard answers", "`*OPC?` answers `answer to *OPC?`"}},
        {"*WAI", {"- Forms: set only; needs the standard answers"}},
        {"*CLS", {"- Forms: set only\n"}},
    };
    for (const Case& c : cases) {
        const std::size_t start = document.find(std::string("### `") + c.heading + "`\n");
        ASSERT_NE(start, std::string::npos) << c.heading;
        const std::string section = document.substr(start, document.find("\n### ", start) - start);
        for (const std::string& line : c.lines) {
            EXPECT_NE(section.find(line), std::string::npos) << c.heading << " lacks: " << line << "\n" << section;
        }
    }
}

TEST_F(CommandsDoc, EveryReferenceChangeShowsInTheDocument)
{
    const std::string document = RenderCommandsDoc(input);
    EntryOf(HandleInitiate).errors.clear();
    EXPECT_NE(FirstDifference(document, RenderCommandsDoc(input)).find("Errors"), std::string::npos);

    input.reference.erase(std::remove_if(input.reference.begin(), input.reference.end(),
                                         [](const CommandReference& entry) { return entry.handler == HandleAbort; }),
                          input.reference.end());
    EXPECT_NE(RenderCommandsDoc(input).find("### `ABORt`\n\n**No entry in `scpi_gen/CommandReference.cpp`.**"),
              std::string::npos);
}

TEST(FirstDifference, NamesTheLineAndBothTexts)
{
    EXPECT_EQ(FirstDifference("a\nb\n", "a\nb\n"), "");
    EXPECT_EQ(FirstDifference("a\nb\n", "a\nc\n"), "line 2: expected \"b\", found \"c\"");
    EXPECT_EQ(FirstDifference("a\n", "a\nb\n"), "line 2: expected \"(end)\", found \"b\"");
}

}  // namespace
