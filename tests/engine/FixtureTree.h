#pragma once
// A small command tree for the engine tests, in the shape of the generator's tables:
//
//   SYSTem:ERRor[:NEXT]?  SYSTem:ERRor:COUNt?        the real error-queue handlers
//   [SOURce]:FREQuency[:CW] <number, Hz units>      set/query (rejects values <= 0 with -222)
//   [SOURce]:FREQuency:MODE CW|FIXed|SWEep|LIST
//   [SOURce]:POWer <number, DBM or MW (a unit of kind 1)>   [SOURce]:LIST:FREQuency <list, Hz units>
//   [SOURce]:AM <number; MIN/MAX/DEF listed but not allowed as keywords>   (set only)
//   OUTPut[:STATe] OFF|ON|0|1      *IDN?   *RST
//   CHANnel<n>[:GAIN<m>] <number>  suffixes handed to the handler (suffix mode 0)
//   CHANnel:POWer OFF|ON|0|1       a second POWer, a sibling of GAIN
//   FAIL <result>   passes result through TranslateResult;  RAW <code> returns code as is
//   LABel <string>  DATA <block>   PAIR <number>,OFF|ON
//   RUN <string>    executes the string as a program message from inside its handler
//
// Handlers record their calls on the CTestDevice (block bytes copied into text); queries answer with the handler's name
// (FREQ? with the frequency, *IDN? with an identity).
void RegisterFixtureTree();
