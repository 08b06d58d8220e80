#pragma once
// One set of the generator model, which the instrument takes or not. The settings and lists as
// they were before the set come back when its result is a failure (a refusal, no answer, a lost
// link: any result whose low 16 bits, read unsigned, exceed 0x4FFF; also a value refused before
// it was sent), so that a query always answers what the instrument last confirmed, never what
// was only asked for. An answer with a failure status confirms nothing, whatever values it
// carries. A set that succeeds, or that the instrument only corrected, keeps what the model took
// from the answer. Values that follow from the set ones (the step from the points, start and
// stop from a center or span) come back with them, and so does the rounds' reply limit.
//
// A command that goes out in steps (the pulse switched off, then applied again; the frequency
// sweep, then the power sweep) makes one change per step: a step the instrument has taken stays
// when a later one fails. Within one step a failure undoes the whole step, except for a list the
// instrument took part of: the entries of the chunks before the one that failed stay, as the
// instrument holds them (CGenerator::KeepList).
#include <cstdint>

#include "scpi_gen/Model/Generator.h"

class CSettingsChange {
public:
    explicit CSettingsChange(CGenerator& gen);
    // Puts the settings and lists back, unless Finish was given a result that did not fail.
    ~CSettingsChange();
    CSettingsChange(const CSettingsChange&) = delete;
    CSettingsChange& operator=(const CSettingsChange&) = delete;

    // Ends the set with its result, which is passed through.
    std::int32_t Finish(std::int32_t result);

private:
    friend class CGenerator;  // KeepList updates the lists put back

    CGenerator& m_gen;
    CSettingsChange* const m_pOuter;  // a change open around this one, if any
    GeneratorSettings m_settings;
    GeneratorLists m_lists;
    bool m_bKept = false;
};
