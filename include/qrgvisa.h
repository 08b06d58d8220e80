/*
 * qrgvisa.h - the VISA functions exported by libqrgscpi (qrgscpi.dll on Windows).
 *
 * Names, types, status values and signatures are those of the VISA standard, declared here
 * from scratch. Six functions do real work: viOpen, viClose, viRead, viWrite,
 * viGetAttribute, viSetAttribute. viOpenDefaultRM and viGetDefaultRM answer
 * VI_ERROR_SYSTEM_ERROR (there is no resource manager session: pass any value, e.g. 0, to
 * viOpen). The viPeek and viPoke functions do nothing. Every other function answers
 * VI_ERROR_NIMPL_OPER and ignores its arguments.
 *
 * Pointer arguments of the working functions:
 *  - viOpen: a null or over-long (256 characters or more) resource name gives
 *    VI_ERROR_INV_RSRC_NAME; a null handle output gives VI_ERROR_USER_BUF. Nothing is opened.
 *  - viWrite / viRead: a null data buffer gives VI_ERROR_USER_BUF; a null count output is
 *    allowed and simply not written.
 *  - viGetAttribute: a null destination gives VI_ERROR_NSUP_ATTR_STATE.
 * A handle that is not an open session gives VI_ERROR_INV_OBJECT and nothing is touched.
 *
 * viOpen's timeout bounds the whole start-up with the instrument: when it runs out, whatever the
 * start-up is waiting for, viOpen returns VI_ERROR_TMO within the timeout plus 100 ms, with the
 * instrument's connection closed and nothing of the session left running. 0 (VI_TMO_IMMEDIATE),
 * the usual idiom, opens normally: the start-up is then bounded by 5000 ms. The instrument VISA
 * layer's viOpen gets the value as given.
 *
 * viWrite returns VI_SUCCESS only once every byte is in the input queue. While the queue is too
 * full, it waits for the session's worker to make room (without spinning), up to
 * VI_ATTR_TMO_VALUE; when the time-out passes first it returns VI_ERROR_TMO, and the count output
 * tells how many bytes were taken. A program message that fits the queue is taken whole or not
 * at all, so the count ends at a message end and nothing torn is left to run together with the
 * next write: offer the rest again to go on. A message longer than the queue is taken in pieces
 * as room comes (each queue-full piece runs as it stands, see Queues).
 *
 * viOpen resets the generator: it sends QX_RESET, sets the instrument's operating mode, probes
 * its limits with frequency-sweep, trigger-output and RF-output settings, and leaves the RF
 * output off. A program or session already using the generator loses its RF output and its
 * settings without being told; the new session starts from the start-up values, not from what
 * the generator held. Set what you rely on before switching the RF output on.
 *
 * Answers: a number is the shortest text in the style of "%g" (at least its six digits of
 * precision, at most 17 significant digits) that stands for the value held: a double reads back
 * as itself (FREQ? after FREQ 2.123456789GHZ: 2123456789), a value the instrument holds in fixed
 * point (powers in dBm or W, the phase, times in whole nanoseconds) as the shortest decimal
 * that encodes to the same (POW? after POW -12.34: -12.34). Where "%g" is exact its text stays.
 *
 * Errors from the instrument side: a value the instrument refuses queues
 * -222,"Data out of range"; a failure status without an error number of its own queues -300
 * with the status after the message, -300,"Device-specific error;QX_UNKNOWN_COMMAND". A set
 * that fails (refused, unanswered, a lost link, any failure status) leaves every value it
 * touched as the instrument last confirmed it: the query answers what it answered before, never
 * what was only asked for. A list transfer ends at the first request that fails; the list then
 * holds what the instrument took: the earlier requests' entries, or the previous list when it
 * took none. A round started by INIT or continuous initiation that fails (no answer in time, a
 * lost link, an error status) is queued once it has ended, for example 206,"Read timeout"
 * (*OPC? still answers +1); rounds ended by ABORt, a setting or viClose report nothing, and no
 * round is started again on a link known to be lost. POW:MODE, POW:ATTenuation:MODE and *RST
 * report their failures.
 *
 * Queues: a session holds 160144 bytes of input and as many of output. A message that fills
 * the input queue without its LF is executed as it stands (its errors reported). A response
 * that does not fit the output queue is delivered up to the queue's size without its
 * termination character (viRead: VI_ERROR_IO, or VI_SUCCESS_MAX_CNT when the count was filled);
 * the rest is dropped and SYSTem:ERRor? reports -350,"Queue overflow".
 * viClose closes the session on the calling thread, whatever other threads are doing with it: a
 * call they have inside the session (a viRead waiting for an answer, a viWrite waiting for
 * room) returns at once with VI_ERROR_ABORT, and later calls find no session
 * (VI_ERROR_INV_OBJECT). viClose comes back within about 1.5 s whatever the session waits for,
 * with the close done: the instrument's connection closed and the session's threads ended. The
 * program messages still queued when it is called are executed first, in order and without the
 * worker's pause (so an OUTP OFF written just before viClose reaches the instrument), for at
 * most 500 ms after the call: what is still queued then is dropped unexecuted, and an exchange
 * then in flight with an instrument that does not answer is given up at once. A *OPC? waiting
 * for rounds gives up within 500 ms of the call (the close ends the rounds anyway).
 *
 * Sessions still open when the process ends (return from main, exit(), the end of a Python
 * interpreter, an uncaught exception) are not closed: the library neither waits for their
 * threads nor sends anything to the instrument, and nothing of it is torn down under them, so
 * the exit is not delayed and the program's own exit status stands. The threads end with the
 * process and the operating system closes the connections: the instrument sees its connection
 * end and keeps its settings (an RF output left on stays on). Close the sessions to end their
 * rounds and connections while the program goes on.
 * Unloading the library (dlclose, FreeLibrary) while sessions are open does not unload it: each
 * open session keeps the library loaded, and its threads running, until the session is closed.
 * Loaded again, the library still has those sessions; once the last is closed, the next unload
 * takes effect. Close sessions while the program holds the library (load it again first if it
 * was unloaded): the close of the last session may itself unload a library nobody holds, under
 * the very call that closes it.
 *
 * Attributes: VI_ATTR_TMO_VALUE (ViUInt32, default 1000 ms), VI_ATTR_TERMCHAR (ViUInt8: LF, the
 * only value it takes, since every response ends with LF and viRead completes there),
 * QRG_ATTR_PACING and QRG_ATTR_ANSWERS (below). Every other attribute gives
 * VI_ERROR_NSUP_ATTR; a value an attribute does not take gives VI_ERROR_NSUP_ATTR_STATE and
 * leaves it as it was.
 */
#ifndef QRGVISA_H
#define QRGVISA_H

/* The VISA standard's types, values and functions. */
#include "visa.h"

/* The names this header gave the calling conventions before visa.h existed. */
#define QRG_VI_FUNC _VI_FUNC
#define QRG_VI_FUNCC _VI_FUNCC

/*
 * The library's own attributes, in VISA's vendor-specific range: consecutive identifiers from
 * 0x3FFF8000 up. libqrgvisa, the full VISA flavour (see visa.h), has them too, but its sessions
 * start with QRG_PACING_FAST and QRG_ANSWERS_STANDARD.
 *
 * QRG_ATTR_PACING (ViUInt16, per session, read and write): how the session's worker thread,
 * which takes one program message per pass, paces itself.
 *  - QRG_PACING_PACED (0, the default): a 1 ms pause after every pass, whatever it did. A
 *    write-then-read exchange takes at least that long, and a flood of messages cannot take
 *    a whole core.
 *  - QRG_PACING_FAST (1): no pause after a pass that executed a message or served a close;
 *    after a pass that found nothing to do, a wait of at most 1 ms that new work ends at once.
 *    A query then answers in about the time of its own work and its instrument exchange. A
 *    flood of messages then runs at full speed on one core: that is what the setting is for.
 *    An idle session wakes no more often than a paced one, also with VI_ATTR_TMO_VALUE 0.
 * Other values give VI_ERROR_NSUP_ATTR_STATE. Messages keep their order either way, one per
 * pass, and viClose keeps its bound.
 */
#define QRG_ATTR_PACING 0x3FFF8000u
#define QRG_PACING_PACED 0u
#define QRG_PACING_FAST 1u

/*
 * QRG_ATTR_ANSWERS (ViUInt16, per session, read and write): the form of the answers that
 * programs parse, for programs written for this instrument or for any IEEE 488.2 instrument.
 *  - QRG_ANSWERS_INSTRUMENT (0, the default): the instrument's own forms. Boolean states answer
 *    ON/OFF (or on/off), *STB? answers eight binary digits, least significant bit first, and
 *    clears the status byte, *IDN? answers maker, model and serial number. *ESE, *SRE, *WAI,
 *    *TST?, *TRG, SYSTem:ERRor:ALL? and the set form *OPC do not exist (-113, "Undefined
 *    header"). A power set without a unit is in dBm whatever UNIT:POWer says.
 *  - QRG_ANSWERS_STANDARD (1): the IEEE 488.2 forms. Boolean states answer 1/0. *STB? answers
 *    the status byte as a decimal number and leaves it as it is: bit 2 while the error queue
 *    holds an entry, bit 5 while the event register and the *ESE mask have a bit in common,
 *    bit 6 while the other bits and the *SRE mask have one in common. *IDN? adds a fourth field,
 *    the library's version. *ESE and *SRE keep their masks (0 to 255, otherwise -222; bit 6 of
 *    *SRE is ignored) and *ESE? and *SRE? answer them; *OPC sets bit 0 of the event register
 *    when *OPC? would answer; *WAI waits as *OPC? does, without answering; *TST? answers 0;
 *    *TRG is the bus trigger TRIGger gives; SYSTem:ERRor:ALL? answers every entry of the error
 *    queue as SYSTem:ERRor? does, oldest first, joined by commas (+0,"No error" when it is
 *    empty), and empties it; *RST also switches the RF output off. *CLS and *RST forget a
 *    pending *OPC. A power set without a unit is in the unit UNIT:POWer selects.
 * Other values give VI_ERROR_NSUP_ATTR_STATE. Every other answer is the same in both forms.
 */
#define QRG_ATTR_ANSWERS 0x3FFF8001u
#define QRG_ANSWERS_INSTRUMENT 0u
#define QRG_ANSWERS_STANDARD 1u

#endif /* QRGVISA_H */
