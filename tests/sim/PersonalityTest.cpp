// Each personality knob, seen through the probes a client makes and the corrections the
// instrument answers with.
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/sim/SimClient.h"

using namespace simtest;

namespace {

// Checks how the personality settings in SimOptions shape what the simulated instrument accepts
// and answers. Settings are applied as key and value text through ApplyPersonalitySetting, or as
// whole profile text through ApplyProfileText. Each test then starts a server, sends requests and
// compares the answer's status and values. Out-of-range or off-resolution values come back
// corrected, forms the personality lacks come back ignored or incorrect, and bad settings are
// refused with a reason. Tests that try several personalities reset m_pServer at the end of each
// pass before calling Start again.
qxsim::SimOptions With(const char* key, const char* value)
{
    qxsim::SimOptions options;
    // An empty string means the key and value were taken; EXPECT lets the test go on with defaults
    // if one is refused.
    EXPECT_EQ(qxsim::ApplyPersonalitySetting(options.personality, key, value), "");
    return options;
}

std::uint16_t StatusOf(SimClient& client, const CDevCommand& request)
{
    const auto answer = client.Exchange(request);
    EXPECT_NE(answer, nullptr);
    // A missing answer is reported by the EXPECT above and yields 0xFFFF, so callers can still
    // compare a plain number.
    return answer ? answer->GetStatus() : 0xFFFF;
}

// The RF-output probe a client runs at start-up: which layout generation answers.
int ProbeRfFormat(SimClient& client)
{
    const auto accepted = [&](const CDevCommand& request) {
        // Any status except unknown parameter counts, so a corrected or ignored answer still shows
        // the layout exists.
        return StatusOf(client, request) != StatusWord(QX_UNKNOWN_PARAMETER);
    };
    const auto ignored = [&](const CDevCommand& request) { return StatusOf(client, request) == QX_PARAMETER_IGNORED; };
    // The eight-value form; whether it is ignored tells apart generations that share a width.
    const std::initializer_list<double> eight = {0, 0, 0, 0, -20, 1, 0, -20};
    // The probe runs from the newest layout down, and the first layout accepted wins. P_RF_OUT2 at
    // width 6 gives 3 or 5 and at width 4 gives 2 or 4; P_RF_OUT at width 4 gives 1 and at width 2
    // gives 0; nothing accepted gives -1.
    if (accepted(Param(QX_SET, P_RF_OUT2, 6, 2, {0, 0, 0, 0, -20})))
        return ignored(Param(QX_SET, P_RF_OUT2, 6, 2, eight)) ? 3 : 5;
    if (accepted(Param(QX_SET, P_RF_OUT2, 4, 2, {0, 0, 0, 0, -20})))
        return ignored(Param(QX_SET, P_RF_OUT2, 4, 2, eight)) ? 2 : 4;
    if (accepted(Param(QX_SET, P_RF_OUT, 4, 2, {0, -20})))
        return 1;
    if (accepted(Param(QX_SET, P_RF_OUT, 2, 1, {0, -20})))
        return 0;
    return -1;
}

}  // namespace

TEST_F(SimTest, EachRfFormatIsFoundByTheStartUpProbe)
{
    for (int format = 0; format <= 5; ++format) {
        SCOPED_TRACE(format);
        // Each pass starts a server with a different rf-format; the reset at the end of the pass
        // destroys it so this Start begins afresh.
        Start(With("rf-format", std::to_string(format).c_str()));
        auto client = Connect();
        EXPECT_EQ(ProbeRfFormat(*client), format);
        // The power sweep of the generation is taken: 7 values from 2 on, 4 values of P_RF_OUT in 1.
        if (format >= 2) {
            // The width follows the probe: formats 3 and 5 took width 6, formats 2 and 4 width 4.
            const std::uint8_t width = format == 3 || format == 5 ? 6 : 4;
            EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_RF_OUT2, width, 2, {1, 2, 0, 0, -20, 501, 0.06})),
                      QX_NO_ERROR);
        } else if (format == 1) {
            EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_RF_OUT, 4, 2, {1, -20, 501, 0.06})), QX_NO_ERROR);
        }
        m_pServer.reset();
    }
}

TEST_F(SimTest, PowerIsCorrectedToRangeAndResolution)
{
    // Range -110 to 15 with 0.5 resolution. So 35 clamps to 15, -300 to -110, -12.5 is already a
    // multiple of 0.5, and -12.3 rounds to -12.5 with a corrected status.
    qxsim::SimOptions options = With("power-min", "-110");
    ASSERT_EQ(qxsim::ApplyPersonalitySetting(options.personality, "power-max", "15"), "");
    ASSERT_EQ(qxsim::ApplyPersonalitySetting(options.personality, "power-resolution", "0.5"), "");
    Start(options);
    auto client = Connect();
    const struct {
        double requested;
        double answered;
        std::uint16_t status;
    } cases[] = {{35, 15, QX_PARAMETER_CORRECTED},
                 {-300, -110, QX_PARAMETER_CORRECTED},
                 {-12.5, -12.5, QX_NO_ERROR},
                 {-12.3, -12.5, QX_PARAMETER_CORRECTED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // The default personality (rfFormat 3) uses P_RF_OUT2 at width 6; value 4 is the power
        // checked.
        const auto answer = client->Exchange(Param(QX_SET, P_RF_OUT2, 6, 2, {1, 2, 0, 0, c.requested}));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetStatus(), c.status);
        EXPECT_EQ(answer->GetValue(4), c.answered);
    }
    // Value 1 is corrected to 0.
    const auto mode = client->Exchange(Param(QX_SET, P_RF_OUT2, 6, 2, {1, 9, 0, 0, -20}));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(mode->GetValue(1), 0);  // there is no output mode 9

    // An eight-value power sweep whose stop lies outside the range ends at the range's top.
    const auto sweep = client->Exchange(Param(QX_SET, P_RF_OUT2, 6, 2, {1, 2, 0, 0, -20, 11, 5, 30}));
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->GetStatus(), QX_PARAMETER_IGNORED);  // generation 3 has no eight-value form
    // Values 5 and 6 are 11 points and a step of 5. From -20 that would end at -20 + 10 × 5 = 30,
    // past the top of 15, so the step becomes 3.5 and the sweep ends at -20 + 10 × 3.5 = 15.
    const auto seven = client->Exchange(Param(QX_SET, P_RF_OUT2, 6, 2, {1, 2, 0, 0, -20, 11, 5}));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(Values(*seven, 7), (std::vector<double>{1, 2, 0, 0, -20, 11, 3.5}));
}

TEST_F(SimTest, FrequencyProbesFindRangeAndPoints)
{
    // Range 1e6 to 20e9 with 2 to 1001 points. The four-value sweep reads start, points, step,
    // stop, and the answers show the step recomputed from the other three.
    qxsim::SimOptions options = With("freq-min", "1e6");
    ASSERT_EQ(qxsim::ApplyPersonalitySetting(options.personality, "freq-max", "20e9"), "");
    ASSERT_EQ(qxsim::ApplyPersonalitySetting(options.personality, "points-min", "2"), "");
    ASSERT_EQ(qxsim::ApplyPersonalitySetting(options.personality, "points-max", "1001"), "");
    Start(options);
    auto client = Connect();

    // Start 0 rises to 1e6 and stop 100e9 falls to 20e9. With 2 points the step becomes (20e9 -
    // 1e6) / 1 = 20e9 - 1e6.
    const auto range = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {0, 2, 100e9, 100e9}));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(Values(*range, 4), (std::vector<double>{1e6, 2, 20e9 - 1e6, 20e9}));

    // A point count of 0 is raised to points-min, 2.
    const auto fewest = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1e6, 0, 0, 20e9}));
    ASSERT_NE(fewest, nullptr);
    EXPECT_EQ(fewest->GetValue(1), 2);

    // 100001 points are cut to 1001, so the step is (20e9 - 1e6) / 1000 = 19999000.
    const auto most = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1e6, 100001, 0, 20e9}));
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(most->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(Values(*most, 4), (std::vector<double>{1e6, 1001, (20e9 - 1e6) / 1000, 20e9}));
    // Sent again as answered, the sweep is taken unchanged.
    const auto again = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1e6, 1001, (20e9 - 1e6) / 1000, 20e9}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetStatus(), QX_NO_ERROR);
}

TEST_F(SimTest, SweepFormsDecideWhichFrequencySweepsAreTaken)
{
    // Each row lists the forms a personality offers: the four-value sweep, three values at width
    // 6, and three values at width 4. A missing four-value form is ignored, while a missing
    // three-value form is incorrect.
    const struct {
        const char* forms;
        std::uint16_t four;
        std::uint16_t wide;
        std::uint16_t narrow;
    } cases[] = {
        {"four,three6,three4", QX_NO_ERROR, QX_NO_ERROR, QX_NO_ERROR},
        {"three6", QX_PARAMETER_IGNORED, QX_NO_ERROR, StatusWord(QX_PARAMETER_INCORRECT)},
        {"three4", QX_PARAMETER_IGNORED, StatusWord(QX_PARAMETER_INCORRECT), QX_NO_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forms);
        Start(With("sweep-forms", c.forms));
        auto client = Connect();
        // The same sweep, first as four values with an explicit stop, then as three values at
        // width 6 and at width 4.
        EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_FREQUENCY, 6, 0, {1e9, 501, 2e6, 2e9})), c.four);
        EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_FREQUENCY, 6, 0, {1e9, 501, 2e6})), c.wide);
        EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_FREQUENCY, 4, 0, {1e9, 501, 2e6})), c.narrow);
        m_pServer.reset();
    }
}

TEST_F(SimTest, FrequencyCorrections)
{
    Start(With("freq-resolution", "1000"));
    auto client = Connect();
    const auto cw = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1234567}));
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cw->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(cw->GetValue(0), 10e6);  // below the range: its bottom
    const auto fine = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1234567890}));
    ASSERT_NE(fine, nullptr);
    // 1234567890 rounds to the nearest multiple of 1000, 1234568000.
    EXPECT_EQ(fine->GetValue(0), 1234568000);

    // A three-value sweep running past the top gets a shorter step; a downward one keeps its sign.
    const auto past = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {39e9, 3, 1e9}));
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(Values(*past, 3), (std::vector<double>{39e9, 3, 0.5e9}));
    // 2e9 down to 1e9 over 3 points needs exactly -0.5e9, so nothing is corrected.
    const auto down = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {2e9, 3, -0.5e9, 1e9}));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->GetStatus(), QX_NO_ERROR);
    const auto record = Server().Record();
    // The last record entry's answer matches the request value for value, confirming the negative
    // step was kept.
    EXPECT_EQ(record.back().AnswerValues(), (std::vector<double>{2e9, 3, -0.5e9, 1e9}));
}

TEST_F(SimTest, TriggerFormsFollowThePersonality)
{
    {
        Start(With("trigger-channels", "1"));
        auto client = Connect();
        // With one trigger channel, the ten-value P_SYNC_OUT layout is refused for both get and
        // set, while the five-value set is taken.
        EXPECT_EQ(StatusOf(*client, Param(QX_GET, P_SYNC_OUT, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0})),
                  StatusWord(QX_PARAMETER_INCORRECT));
        EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_SYNC_OUT, 1, 0, {0, 0, 10, 0, 0, 0, 0, 0, 0, 0})),
                  StatusWord(QX_PARAMETER_INCORRECT));
        EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_SYNC_OUT, 1, 0, {1, 0, 10, 0, 0})), QX_NO_ERROR);
        m_pServer.reset();
    }
    {
        qxsim::SimOptions options = With("point-trigger-mode", "3");
        ASSERT_EQ(qxsim::ApplyPersonalitySetting(options.personality, "ext-power-control", "off"), "");
        Start(options);
        auto client = Connect();
        // Under this personality the first value 2 is answered as 3, with the rest unchanged.
        const auto point = client->Exchange(Param(QX_SET, P_SYNC_IN, 1, 0, {2, 1, 0, 0, 2}));
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetStatus(), QX_PARAMETER_CORRECTED);
        EXPECT_EQ(Values(*point, 5), (std::vector<double>{3, 1, 0, 0, 2}));

        // With ext-power-control off, this set is ignored and value 2 comes back as 0.
        const auto external = client->Exchange(Param(QX_SET, P_SYNC_IN, 1, 0, {4, 0, 1, 0, 3}));
        ASSERT_NE(external, nullptr);
        EXPECT_EQ(external->GetStatus(), QX_PARAMETER_IGNORED);
        EXPECT_EQ(external->GetValue(2), 0);
    }
}

TEST_F(SimTest, TwoChannelTriggerOutputReadsBackWhatWasSet)
{
    Start();
    auto client = Connect();
    // The default personality takes the ten-value output layout, and a get returns the same ten
    // values.
    ASSERT_EQ(StatusOf(*client, Param(QX_SET, P_SYNC_OUT, 1, 0, {5, 1, 2, 0, 0, 1, 1, 1, 1, 0})), QX_NO_ERROR);
    const auto get = client->Exchange(Param(QX_GET, P_SYNC_OUT, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(Values(*get, 10), (std::vector<double>{5, 1, 2, 0, 0, 1, 1, 1, 1, 0}));
    // An event code the output does not have reads as none.
    const auto odd = client->Exchange(Param(QX_SET, P_SYNC_OUT, 1, 0, {6, 0, 1, 0, 0}));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetValue(0), 0);
}

TEST_F(SimTest, PulseFormatAndPulseLimits)
{
    {
        // Under the basic pulse format, the chunk with three values before the index is ignored
        // and the two-value one is taken. Byte 8 is overwritten after Param builds each packet.
        Start(With("pulse-format", "basic"));
        auto client = Connect();
        CDevParameter extended = Param(QX_SET, P_MODULATION, 4, 0, {2, 3, 1, 0, 1, 1000, 9000});
        extended.GetBuffer()[8] = 3;  // three values before the index: the polarity is there
        EXPECT_EQ(StatusOf(*client, extended), QX_PARAMETER_IGNORED);
        CDevParameter basic = Param(QX_SET, P_MODULATION, 4, 0, {2, 3, 0, 1, 1000, 9000});
        basic.GetBuffer()[8] = 2;
        EXPECT_EQ(StatusOf(*client, basic), QX_NO_ERROR);
        m_pServer.reset();
    }
    Start();
    auto client = Connect();
    // Under the default personality, the pair of 5s comes back as 20s with a corrected status.
    CDevParameter narrow = Param(QX_SET, P_MODULATION, 4, 0, {2, 3, 0, 0, 2, 5, 5, 1000, 0});
    narrow.GetBuffer()[8] = 3;
    const auto answer = client->Exchange(narrow);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(Values(*answer, 9), (std::vector<double>{2, 3, 0, 0, 2, 20, 20, 1000, 0}));
    // A chunk whose pair count does not match its values is refused.
    CDevParameter broken = Param(QX_SET, P_MODULATION, 4, 0, {2, 3, 0, 0, 2, 1000, 9000});
    broken.GetBuffer()[8] = 3;
    EXPECT_EQ(StatusOf(*client, broken), StatusWord(QX_PARAMETER_INCORRECT));
}

TEST_F(SimTest, ListChunksFillListsUpToTheirCapacity)
{
    // The list holds four points, so indices 0 to 3.
    Start(With("max-list-points", "4"));
    auto client = Connect();
    // Value 0 is the first index and value 1 the count. The third frequency, 50e9, is cut to 40e9.
    const auto first = client->Exchange(Param(QX_SET, P_FREQUENCY_LIST2, 6, 0, {0, 3, 1e9, 2e9, 50e9}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(Values(*first, 5), (std::vector<double>{0, 3, 1e9, 2e9, 40e9}));
    // One entry at index 3 fills the last slot exactly.
    EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_FREQUENCY_LIST2, 6, 0, {3, 1, 3e9})), QX_NO_ERROR);
    // Past the capacity, with a gap, or with a count that does not match the entries.
    EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_FREQUENCY_LIST2, 6, 0, {4, 1, 3e9})),
              StatusWord(QX_PARAMETER_INCORRECT));
    // A count of 3 with only one entry.
    EXPECT_EQ(StatusOf(*client, Param(QX_SET, P_FREQUENCY_LIST2, 6, 0, {0, 3, 1e9})),
              StatusWord(QX_PARAMETER_INCORRECT));

    // After byte 8 is set to 4, the power list chunk's last value 99 comes back as 20 with a
    // corrected status.
    CDevParameter powers = Param(QX_SET, P_RF_OUT_LIST2, 4, 2, {1, 3, 0, 0, 0, 2, -20, 99});
    powers.GetBuffer()[8] = 4;
    const auto answer = client->Exchange(powers);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(Values(*answer, 8), (std::vector<double>{1, 3, 0, 0, 0, 2, -20, 20}));
}

TEST_F(SimTest, ReferencePhaseDwellAndPulseGenerator)
{
    // Only 10 MHz and 100 MHz are offered as references.
    Start(With("ref-frequencies", "10e6,100e6"));
    auto client = Connect();
    const struct {
        const char* what;
        CDevParameter request;
        std::vector<double> answered;
        std::uint16_t status;
    } cases[] = {
        {"reference", Param(QX_SET, P_EXT_REF_GEN, 4, 0, {1, 10e6}), {1, 10e6}, QX_NO_ERROR},
        {"odd reference", Param(QX_SET, P_EXT_REF_GEN, 4, 0, {5, 60e6}), {1, 100e6}, QX_PARAMETER_CORRECTED},
        {"phase", Param(QX_SET, P_PHASE, 4, 2, {90}), {90}, QX_NO_ERROR},
        {"phase wraps", Param(QX_SET, P_PHASE, 4, 2, {370}), {10}, QX_PARAMETER_CORRECTED},
        {"dwell", Param(QX_SET, P_INTERVAL, 4, 0, {0, 10e6}), {0, 10e6}, QX_NO_ERROR},
        {"dwell too long", Param(QX_SET, P_INTERVAL, 4, 0, {0, 4.2e9}), {0, 4e9}, QX_PARAMETER_CORRECTED},
        {"pulse generator", Param(QX_SET, P_GEN_SYNC, 4, 0, {50, 950, 0}), {50, 950, 0}, QX_NO_ERROR},
        {"pulse too short", Param(QX_SET, P_GEN_SYNC, 4, 0, {0, 950, 0}), {10, 950, 0}, QX_PARAMETER_CORRECTED},
        {"button cannot be set", Param(QX_SET, P_RF_BUTTON, 2, 0, {1}), {0}, QX_PARAMETER_IGNORED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = client->Exchange(c.request);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetStatus(), c.status);
        // Only as many answer values as the row expects are compared.
        EXPECT_EQ(Values(*answer, c.answered.size()), c.answered);
    }
}

TEST(SimPersonality, ProfileTextAppliesKeysAndReportsTheFirstBadLine)
{
    qxsim::SimPersonality personality;
    // Lines are key = value; a line starting with # and a blank line are skipped. For file, the
    // value is split again at its own '=' into path and contents.
    EXPECT_EQ(qxsim::ApplyProfileText(personality, "# a 20 GHz model\n"
                                                   "freq-max = 20e9\n"
                                                   "\n"
                                                   "rf-format = 1\n"
                                                   "file = \\fram\\type.txt=GX\n"
                                                   "sweep-forms = three4\n"),
              "");
    EXPECT_EQ(personality.freqMax, 20e9);
    EXPECT_EQ(personality.rfFormat, 1);
    EXPECT_EQ(personality.files["\\fram\\type.txt"], "GX");
    // "three4" alone clears the four-value sweep and sets the narrow three-value one.
    EXPECT_FALSE(personality.sweepFourValue);
    EXPECT_TRUE(personality.sweepThreeNarrow);

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"rf-format = 6", "line 1: rf-format: expects a whole number from 0 to 5, not 6"},
        {"freq-max = 20e9\nno equals sign", "line 2: expects key = value"},
        {"colour = red", "line 1: unknown setting 'colour'"},
        {"locked = maybe", "line 1: locked: expects on or off"},
        {"sweep-forms = five", "line 1: sweep-forms: unknown sweep form 'five' (four, three6, three4, none)"},
    };
    for (const auto& c : bad) {
        // Each bad text goes to a fresh personality. The error names the first bad line by number,
        // and rfFormat stays at its default of 3.
        qxsim::SimPersonality untouched;
        EXPECT_EQ(qxsim::ApplyProfileText(untouched, c.text), c.error);
        EXPECT_EQ(untouched.rfFormat, 3);
    }
    // LoadProfile returns a non-empty reason when the file cannot be read.
    EXPECT_NE(qxsim::LoadProfile(personality, "/nonexistent/profile"), "");
}

TEST(SimPersonality, AGeneratorThatCannotExistIsNotServed)
{
    qxsim::SimOptions options;
    options.personality.freqMin = 30e9;
    options.personality.freqMax = 20e9;
    qxsim::CSimServer server(options);
    // Start refuses the impossible range with a message naming both numbers, instead of serving.
    EXPECT_EQ(server.Start(), "freq-min 30000000000 is above freq-max 20000000000: no frequency fits between them");
}
