/*
 * Builds the usage text and answers wrong usage with it. The texts are literals that
 * QT_TRANSLATE_NOOP only marks for the translation tools; UsageTexts looks them up through
 * HeadlessRunner::tr when it runs, so the context in the marks must stay HeadlessRunner or the
 * lookup misses. The opening part comes first with its four markers filled, then the parts that
 * the RunnerCommands table points to, in table order. PrintUsageError puts a reason before the
 * whole and returns the exit status, so that a command can end with one return statement.
 */
#include "runner/usagetext.h"

#include "runner/commandline.h"
#include "sheet/phasorline.h"

// The opening part: the sheets and the phasor line; each command that it does not tell adds
// its own part after it (RunnerCommand::usage).
const char* const OpeningUsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "Usage: quenvar --run FILE.mc... [--json] [--save OUT.mc] [--report OUT.pdf]\n"
    "                    [--locale NAME] [--orders N]\n"
    "       quenvar --eval EXPR [FILE.mc] [--json] [--locale NAME] [--orders N]\n"
    "       quenvar FILE.mc\n"
    "       quenvar --help\n"
    "       quenvar --version\n"
    "\n"
    "quenvar FILE.mc opens the window with the sheet FILE.mc; quenvar alone opens it empty.\n"
    "\n"
    "With --run, evaluates each sheet FILE.mc as RUN does and prints one line for each row A to "
    "O:\n"
    "its letter, its kind (value or relationship) and the real and imaginary parts of\n"
    "its fundamental. With several sheets, a line \"file FILE.mc\" comes before each one's rows.\n"
    "\n"
    "  --run FILE.mc...  the sheets to evaluate, one after the other\n"
    "  --json            print one JSON object per sheet, each on one line: its \"file\",\n"
    "                    and for each row its texts, its harmonic components (five:\n"
    "                    orders 0 to 4, unless --orders says more) and its measures\n"
    "  --save OUT.mc     write the evaluated sheet to OUT.mc (one sheet only)\n"
    "  --report OUT.pdf  write the evaluated sheet's report to OUT.pdf (one sheet only;\n"
    "                    never a file the run reads or --save writes)\n"
    "  --eval EXPR       evaluate one line of the phasor line and print the real and\n"
    "                    imaginary parts of its fundamental; with FILE.mc the sheet is RUN\n"
    "                    first and the letters A to O hold its values, without it every\n"
    "                    letter is zero. With --json: one line with its components and\n"
    "                    its measures, named as --run --json names them\n"
    "  --locale NAME     read and write the sheets' numbers in the conventions of the locale\n"
    "                    NAME (C or en_US: decimal point; de_DE: decimal comma); default the\n"
    "                    window's View > Number format, the user's locale unless chosen\n"
    "  --orders N        compute harmonic orders 0 to N, N from 4 to 50 (default: each\n"
    "                    sheet's own, from its settings line, 4 when it names none; --eval\n"
    "                    without a sheet: the window's View > Highest harmonic order).\n"
    "                    Every RMS and THD is then over orders 1 to N; with --json the\n"
    "                    components run from order 0 to N and the object says \"orders\": N\n"
    "                    (at 4 too). A six-pulse rectifier's current (100 A, with 20 A\n"
    "                    at the 5th, 14.3 A at the 7th, 9.1 A at the 11th and 7.7 A at the\n"
    "                    13th) needs N = 13: at 4 its THD is 0, at 13 it is 27.32 %. A\n"
    "                    sheet that names no N has 4, the five components every sheet has\n"
    "                    always had, so that every result stays as it was\n"
    "  --help            show this text\n"
    "  --version         print the program's version\n"
    "\n"
    "The phasor line has ordinary precedence: + - * / ^ (right-associative), || for\n"
    "impedances in parallel, weaker than * and / and stronger than + and - (10||10 is 5,\n"
    "2*3||6 is 3), parentheses, polar values M∠T° or M@T (degrees), j or i before or after a\n"
    "number, SI prefixes p n u µ m k right after a number (no units: 47mH is refused), 2pi\n"
    "for 2π, the letters A to O, a (the rotation operator 1∠120° exactly; the sheet's own a\n"
    "is -0.5+j0.866), n (the harmonic orders), h(k) (1 at order k, 0 at every other), pi,\n"
    "the functions %1, %2 of a voltage and a\n"
    "current (p(V, I); with a decimal comma p(V; I)), and X[k], component k of X; at most 100\n"
    "levels deep. A value without a letter, n, a or h is a phasor at the fundamental only as\n"
    "a result and as the argument of %3 X[k] %2 (rms(230) is 230); with a\n"
    "vector it stands at every order (A+10). Examples:\n"
    "  quenvar --eval '230*conj(8∠-36.87°)'         S = V·I* of 230 V and 8 A at -36.87°\n"
    "  quenvar --eval '4.7k + 10k||-j3.3k'          4.7 kΩ in series with 10 kΩ || -j3.3 kΩ\n"
    "  quenvar --eval '(A + a*B + a^2*C)/3' net.mc  the positive-sequence component\n"
    "  quenvar --eval 'thd(G)' net.mc               the THD of G in % of its fundamental\n"
    "  quenvar --eval 'p(230, 10∠-30*h(1) + 3*h(3))'  the active power of a distorted load\n"
    "\n"
    "%4"
    "\n"
    "A relationship that starts with \"=\" is an expression of the phasor line, which RUN\n"
    "evaluates over whole harmonic vectors (=230*h(1) is a supply of 230 V at the fundamental\n"
    "only). A reader that knows only the sheet's own relationships would see such rows as\n"
    "errors.\n"
    "\n"
    "A sheet that fails does not stop the others; its error goes to standard error. So does\n"
    "a warning for each value text that RUN reads otherwise than it is written, as the\n"
    "window marks it (12.5E-3 is read as 0.012); the results stay those of RUN.\n"
    "Exit status, the worst of all sheets: 0 done, 1 a sheet (or --eval's expression) could not\n"
    "be evaluated, 2 a file or the results could not be read or written, or memory ran out,\n"
    "64 wrong usage.\n");

// Adjacent literals join into one string, so each line needs its own \n. The whole string is the
// key its translation is found by: after a change of one character the English text shows until
// the translation follows. The first \n leaves an empty line before the part, and the seven spaces
// line quenvar up with the one after "Usage: ". The example by hand: I = √(9² + 3²) = 9.4868 A, S
// = 230 · 9.4868 = 2181.97 VA, P = 230 · 9 · 0.8 = 1656 W, SN = 230 · 3 = 690.
const char* const PowerUsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "\n"
    "       quenvar --power V I FILE.mc [--json] [--orders N] [--locale NAME]\n"
    "\n"
    "RUNs the sheet FILE.mc and prints the power quantities of IEEE Std 1459 for the voltage\n"
    "letter V and the current letter I (A to O), one line each: its symbol, its value and its\n"
    "unit; \"—\" where it has none (PF when S is 0, PF1 or a THD when a fundamental is 0).\n"
    "With --json: one line, {\"file\", \"voltage\", \"current\"} and each symbol, null where it\n"
    "has none. Components are RMS phasors; component 0 takes no part; every sum runs over\n"
    "orders 1 to N, the highest order:\n"
    "  P = Σ Re(Vh·conj(Ih)), P1 = Re(V1·conj(I1)), PH = P − P1, Q1 = Im(V1·conj(I1)),\n"
    "  S = V·I (RMS values), S1 = |V1|·|I1|, SN = √(S² − S1²), DI = |V1|·IH, DV = VH·|I1|,\n"
    "  SH = VH·IH, PF = P / S, PF1 = P1 / S1, VH = √(V² − |V1|²), IH = √(I² − |I1|²),\n"
    "  THDV = VH / |V1| and THDI = IH / |I1| in %.\n"
    "Example, a rectifier load: 230 V at the fundamental only, a current of 9 A at −36.87°\n"
    "with a third harmonic of 3 A: P = 1656 W, S1 = 2070 VA, S = 2181.97 VA, SN = DI = 690,\n"
    "PF1 = 0.8 (displacement) but PF = 0.758947 (true): PF = PF1 · |I1| / I on a sine supply.\n");

const char* const ImportUsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "\n"
    "       quenvar --import RECORD... [--channel NAME=LETTER]... [--start SECONDS]\n"
    "                    [--cycles N] [--frequency HZ] [--orders N] [--secondary] [--jobs N]\n"
    "                    (--json | --save OUT.mc)\n"
    "\n"
    "Reads measurements: a COMTRADE record (RECORD.cfg with its .dat beside it, 1991, 1999 or\n"
    "2013, ASCII, BINARY, BINARY32 or FLOAT32; or a 2013 single file RECORD.cff), or a table\n"
    "of orders RECORD.csv (a column \"order\" or \"h\", for each quantity X a column \"X\" of\n"
    "RMS values or \"X %\" of per cent of its fundamental, and \"X angle\" in degrees).\n"
    "A record's spectrum is measured as IEC 61000-4-7 does: over 10 cycles at a nominal\n"
    "50 Hz or 12 at 60 Hz from --start (default its first sample), at the frequency the\n"
    "record itself shows (the record's line frequency, or --frequency, is the nominal one);\n"
    "RMS phasors of orders 0 (the mean) to N, angles from the window's start, cosine\n"
    "reference, in primary units unless --secondary.\n"
    "  --channel NAME=LETTER  the record's channel NAME (as the record writes it) into the\n"
    "                    letter A to O; default the first 15 channels into A, B, C...\n"
    "  --cycles N        the window's cycles; a shorter record gives its whole cycles\n"
    "  --orders N        N (default the window's View > Highest harmonic order; a table's\n"
    "                    own highest order); refused at or above half the sampling rate\n"
    "  --json            one line per channel: \"record\", \"channel\", \"letter\", \"unit\",\n"
    "                    \"frequency\", \"start\", \"cycles\", \"samplesPerCycle\", \"orders\" and\n"
    "                    \"components\", as --run --json writes them\n"
    "  --save OUT.mc     a sheet whose letters are the channels' spectra as \"=\" rows, its N\n"
    "                    the import's (one record only)\n"
    "  --jobs N          records read side by side (default every core); each record's lines\n"
    "                    come in the order given, and one that fails stops no other\n"
    "Warnings go to standard error. Exit status, the worst of all records: 1 an analysis\n"
    "refused (too short, an order above half the sampling rate, no frequency), 2 a file that\n"
    "cannot be read, 64 wrong usage (an unknown channel names the record's channels).\n"
    "  quenvar --import feeder.cfg --channel Va=A --channel Ia=B --orders 13 --save f.mc\n"
    "  quenvar --power A B f.mc\n");

// "As above" leans on the single-phase part, so this text has to come after it. The JSON keys and
// the two wiring names are those PrintThreePhasePowerJson writes and must change with it. The
// example by hand: balanced phases have Vab² = 3 · 230², so Ve = √((9 + 9) · 230² / 18) = 230 V;
// Ia² = 100 + 9 = 109 and In = 3 · 3 = 9 A, so Ie = √((3 · 109 + 81) / 3) = √136. Without the
// neutral, 3 · 230 · √109 gives the 7203.81 VA.
const char* const ThreePhaseUsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "\n"
    "       quenvar --power VA,VB,VC IA,IB,IC FILE.mc [--three-wire] [--json] [--orders N]\n"
    "                       [--locale NAME]\n"
    "\n"
    "With three voltage and three current letters, prints the effective three-phase quantities\n"
    "of IEEE Std 1459-2010, a line each as above. The voltages are phase to neutral (four-wire)\n"
    "or, with --three-wire, line to line (Vab, Vbc, Vca); three-wire, P is taken against the\n"
    "artificial star point and In has no value. Every RMS runs over orders 1 to N:\n"
    "  In = Ia + Ib + Ic order by order, Ie = √((Ia² + Ib² + Ic² + In²)/3),\n"
    "  Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), Vab = Va − Vb order by order;\n"
    "  three-wire Ve = √((Vab² + Vbc² + Vca²)/9) and Ie = √((Ia² + Ib² + Ic²)/3);\n"
    "  Ve1, Ie1 the same of the fundamentals, VeH = √(Ve² − Ve1²), IeH likewise;\n"
    "  Se = 3·Ve·Ie, Se1 = 3·Ve1·Ie1, SeN = √(Se² − Se1²), P = Σ Re(Vh·conj(Ih)) of the phases,\n"
    "  S1+ = 3·V1+·conj(I1+) of the fundamentals' positive sequence (its modulus; P1+ and Q1+\n"
    "  its parts), SU1 = √(Se1² − |S1+|²), PF = P / Se, PF1+ = P1+ / |S1+|,\n"
    "  DeI = 3·Ve1·IeH, DeV = 3·VeH·Ie1, SeH = 3·VeH·IeH.\n"
    "With --json: one line, {\"file\", \"voltage\": [VA, VB, VC], \"current\": [IA, IB, IC],\n"
    "\"wiring\": \"four-wire\" or \"three-wire\", \"orders\"} and each symbol: Ve Ie Ve1 Ie1 Se\n"
    "Se1 SeN P P1+ Q1+ S1+ SU1 PF PF1+ DeI DeV SeH In, null where it has none.\n"
    "Example, a four-wire feeder: 230 V balanced, each phase 10 A in phase with its voltage and\n"
    "a third harmonic of 3 A, which the three phases add in the neutral (In = 9 A):\n"
    "  quenvar --power A,B,C D,E,F feeder.mc\n"
    "gives P = 6900 W, Ie = √136 = 11.6619 A, Se = 8046.71 VA and PF = 0.857493, where three\n"
    "single-phase readings would add to 7203.81 VA and PF 0.957826: Se counts the neutral.\n");

// In the example Isc/IL = 3500 / 100 = 35 picks the row, and with IL at 100 A each ampere is one
// per cent. The squares of orders 2 to 25 sum to 60.13, so TDD = √60.13 = 7.75 %. At N = 4 the sum
// would stop at √(1.44 + 4) = 2.33 %, which is why the command names --orders 25. Order 4 may
// reach 50 % of 7 % = 3.5 % under 2022, but 1.75 % under 2014. The exit statuses told here are the
// values of ExitStatus and must change with them.
const char* const CheckUsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "\n"
    "       quenvar --check STANDARD FILE.mc (--current X | --voltage X) [--il A] [--isc A]\n"
    "                    [--bus-kv KV] [--class A|B|C|D] [--lambda PF] [--watts W]\n"
    "                    [--generation] [--json] [--orders N] [--locale NAME]\n"
    "\n"
    "RUNs the sheet FILE.mc and judges the spectrum of letter X, order by order, against a\n"
    "standard's harmonic limits. STANDARD is one of:\n"
    "  ieee519-2014, ieee519-2022  IEEE 519 at the PCC. With --current: Tables 2 to 4, the\n"
    "                    table by --bus-kv (up to 69 kV, to 161 kV, above), the row by\n"
    "                    Isc/IL (--isc over --il, IL the maximum demand load current,\n"
    "                    fundamental, A); --generation takes the first row whatever Isc/IL\n"
    "                    is. Orders in % of IL, and TDD = sqrt(sum of Ih^2, h = 2..N) / IL.\n"
    "                    Even orders: 2014 at 25 % of the band's odd limit; 2022 at 50 %\n"
    "                    up to order 6 and 100 % from order 8. With --voltage: Table 1 by\n"
    "                    --bus-kv, orders and THD in % of V1. Orders 2 to 50\n"
    "  iec61000-3-2      equipment up to 16 A per phase, --current only, --class A, B\n"
    "                    (1.5 times A), C (lighting, % of I1, needs --lambda, the circuit\n"
    "                    power factor) or D (needs --watts, the input power). Orders 2 to 40,\n"
    "                    in A but for class C\n"
    "  en50160           the supply voltage, --voltage only: orders 2 to 25 in % of V1, THD\n"
    "                    over orders 2 to 40 at most 8 %\n"
    "Prints one line per order with a limit: the order, its value, its limit, the unit and\n"
    "pass or FAIL; then the TDD or THD, the verdict with the table and row it used, and notes.\n"
    "Orders above N are not checked: give --orders N up to the standard's highest order, or\n"
    "a note says which orders were checked. With --json: one line, {\"file\", \"standard\",\n"
    "\"table\", \"letter\", \"orders\", \"verdict\" (\"pass\" or \"fail\"), \"total\" ({\"name\",\n"
    "\"value\", \"limit\", \"pass\"}, or null), \"harmonics\": [{\"order\", \"value\", \"limit\",\n"
    "\"unit\", \"pass\"}], \"notes\"}. Exit status: 0 pass, 3 fail, 1 the sheet or the letter\n"
    "could not be evaluated, 2 the file could not be read, 64 wrong usage (a missing input\n"
    "is named).\n"
    "A verdict of one spectrum is a snapshot: the standards judge the 95th and 99th\n"
    "percentiles of many 10-minute and 3-second values, which one spectrum does not hold.\n"
    "Example, a six-pulse drive at a 480 V PCC, Isc/IL = 35 (IL 100 A), its current in A:\n"
    "  quenvar --check ieee519-2022 drive.mc --current A --il 100 --isc 3500 --bus-kv 0.48\n"
    "            --orders 25\n"
    "with A: =92*h(1) + 1.2*h(2) + 2*h(4) + 6*h(5) + 3.2*h(7) + 2.2*h(11) + 1.5*h(13)\n"
    "+ 0.8*h(17) + 0.6*h(19) + 0.45*h(23) + 0.4*h(25): TDD 7.75 % of a limit of 8 %, every\n"
    "order within its limit: pass. Under ieee519-2014 order 4 (2 % against 25 % of 7 %, 1.75 %)\n"
    "fails: exit status 3.\n");

// Returns the whole usage as one string, built anew at each call in the language installed by
// then. The four-argument arg() fills the markers in a single pass, so a per cent sign and digit
// inside an inserted text are not taken for another marker, as they could be with four chained
// calls. %1 to %3 take lists of function names and %4 the functions' help; a translation has to
// keep all four, or the piece it drops is missing from the text.
QString UsageTexts() {
    // The functions are named as the line's table of functions lists them.
    QString usage = HeadlessRunner::tr(OpeningUsageText)
                        .arg(PhasorLineFunctionNames(1), PhasorLineFunctionNames(2),
                             PhasorLineFunctionNames(1, true), PhasorLineFunctionHelp());
    // Table order is reading order: a part may say "as above" or refer to --run --json, so a new
    // command belongs after the ones its text leans on.
    for (const RunnerCommand& command : RunnerCommands()) {
        for (const char* part : {command.usage, command.moreUsage}) {
            // A null pointer means no text here: the opening part may already tell the command, or
            // it has no second text.
            if (part) {
                // Appended without arg(), so a part can hold per cent signs as they are ("8 %", "X
                // %"), but a %1 put into one would be printed literally. No separator is added
                // either: the parts above bring their own leading \n and end their last line
                // themselves.
                usage += HeadlessRunner::tr(part);
            }
        }
    }
    return usage;
}

// Says why the command line is refused, then shows the usage, and hands back UsageError for the
// caller to return, as RunSheets does before it reads a sheet. The reason is printed as given, so
// the caller passes it already translated. Both go to err, which leaves standard output to the
// results.
int PrintUsageError(QTextStream& err, const QString& reason) {
    // The empty line keeps the reason apart from the long text below it; the usage ends with its
    // own newline, so none is added.
    err << "quenvar: " << reason << "\n\n" << UsageTexts();
    // QTextStream buffers what it is given; the flush puts the message out before the caller goes
    // on to end the run.
    err.flush();
    return UsageError;
}
