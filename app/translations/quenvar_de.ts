<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutPanel</name>
    <message>
        <source>Quenvar program is fully for free.
Also, any support is welcome. </source>
        <translation>Das Programm Quenvar ist völlig kostenlos.
Jede Unterstützung ist willkommen. </translation>
    </message>
    <message>
        <source>Quenvar developers</source>
        <translation>Quenvar-Entwickler</translation>
    </message>
    <message>
        <source>Made by the Quenvar developers.</source>
        <translation>Entwickelt von den Quenvar-Entwicklern.</translation>
    </message>
    <message>
        <source>Calculator for electrical engineering</source>
        <translation>Rechner für die Elektrotechnik</translation>
    </message>
    <message>
        <source>Official website:</source>
        <translation>Offizielle Website:</translation>
    </message>
    <message>
        <source>Quenvar is made by its developers and rests on the theory of a publication.</source>
        <translation>Quenvar wurde von seinen Entwicklern geschaffen und beruht auf der Theorie einer Veröffentlichung.</translation>
    </message>
    <message>
        <source>original theory published here: </source>
        <translation>Originaltheorie veröffentlicht hier: </translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Spenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Quenvar website</source>
        <translation>Quenvar-Website</translation>
    </message>
</context>
<context>
    <name>AccessibleNames</name>
    <message>
        <source>Working value a</source>
        <translation>Arbeitswert a</translation>
    </message>
    <message>
        <source>Working value b</source>
        <translation>Arbeitswert b</translation>
    </message>
    <message>
        <source>Free text</source>
        <translation>Freier Text</translation>
    </message>
    <message>
        <source>L,C value</source>
        <translation>L,C-Wert</translation>
    </message>
    <message>
        <source>Row %1 relationship</source>
        <translation>Zeile %1, Beziehung</translation>
    </message>
    <message>
        <source>Row %1 real part</source>
        <translation>Zeile %1, Realteil</translation>
    </message>
    <message>
        <source>Row %1 imaginary part</source>
        <translation>Zeile %1, Imaginärteil</translation>
    </message>
    <message>
        <source>Row %1 comment</source>
        <translation>Zeile %1, Kommentar</translation>
    </message>
</context>
<context>
    <name>Actions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>Öffnen ...</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export PDF...</source>
        <translation>Als PDF exportieren...</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Rechnen</translation>
    </message>
    <message>
        <source>Conjugate</source>
        <translation>Konjugieren</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Hilfe...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>OPEN...</source>
        <translation>ÖFFNEN...</translation>
    </message>
    <message>
        <source>SALVARE...</source>
        <translation>SPEICHERN...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>Print Report...</source>
        <translation>Bericht drucken...</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <source>Export Report...</source>
        <translation>Bericht exportieren...</translation>
    </message>
    <message>
        <source>Copy sheet</source>
        <translation>Blatt kopieren</translation>
    </message>
    <message>
        <source>Prints the window as it shows; File &gt; Print Report... prints the sheet as a document</source>
        <translation>Druckt das Fenster, wie es sich zeigt; Datei &gt; Bericht drucken... druckt das Blatt als Dokument</translation>
    </message>
    <message>
        <source>Store into the row (&lt;&lt;)</source>
        <translation>In die Zeile speichern (&lt;&lt;)</translation>
    </message>
    <message>
        <source>Load from the row (&gt;&gt;)</source>
        <translation>Aus der Zeile laden (&gt;&gt;)</translation>
    </message>
    <message>
        <source>Go to the phasor line</source>
        <translation>Zur Zeigerzeile</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Import &amp;Measurement...</source>
        <translation>&amp;Messung importieren...</translation>
    </message>
</context>
<context>
    <name>Arithmetic</name>
    <message>
        <source>Impartire la zero!!!</source>
        <translation>Division durch null!!!</translation>
    </message>
</context>
<context>
    <name>CommandRunner</name>
    <message>
        <source>There is not enough memory to finish this.</source>
        <translation>Der Speicher reicht nicht, um dies zu Ende zu führen.</translation>
    </message>
    <message>
        <source>An unexpected error stopped this, without a reason.</source>
        <translation>Ein unerwarteter Fehler hat dies ohne Angabe eines Grundes abgebrochen.</translation>
    </message>
    <message>
        <source>An unexpected error stopped this: %1</source>
        <translation>Ein unerwarteter Fehler hat dies abgebrochen: %1</translation>
    </message>
</context>
<context>
    <name>Compliance</name>
    <message>
        <source>one spectrum, not the statistical assessment of the standard</source>
        <translation>ein Spektrum, nicht die statistische Bewertung der Norm</translation>
    </message>
    <message>
        <source>orders 2 to %1 checked; the standard&apos;s limits go to order %2</source>
        <translation>Ordnungen 2 bis %1 geprüft; die Grenzwerte der Norm reichen bis Ordnung %2</translation>
    </message>
    <message>
        <source>THD over orders 2 to %1; the standard&apos;s THD takes orders up to %2</source>
        <translation>THD über die Ordnungen 2 bis %1; der THD der Norm nimmt Ordnungen bis %2</translation>
    </message>
    <message>
        <source>component 0 is not zero: a current with a dc offset is not allowed (footnote b)</source>
        <translation>Komponente 0 ist nicht null: ein Strom mit Gleichanteil ist nicht zulässig (Fußnote b)</translation>
    </message>
    <message>
        <source>power generation equipment: the first row, whatever Isc/IL is (footnote c)</source>
        <translation>Erzeugungsanlage: die erste Zeile, was auch immer Isc/IL ist (Fußnote c)</translation>
    </message>
    <message>
        <source>the fundamental, %1 A, is above the 16 A per phase the standard is for</source>
        <translation>die Grundschwingung, %1 A, liegt über den 16 A je Leiter, für die die Norm gilt</translation>
    </message>
    <message>
        <source>class D limits are given for 75 W &lt; P ≤ 600 W, not %1 W</source>
        <translation>Grenzwerte der Klasse D gelten für 75 W &lt; P ≤ 600 W, nicht für %1 W</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>erfüllt</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>NICHT ERFÜLLT</translation>
    </message>
    <message>
        <source>% of IL</source>
        <translation>% von IL</translation>
    </message>
    <message>
        <source>% of V1</source>
        <translation>% von V1</translation>
    </message>
    <message>
        <source>% of I1</source>
        <translation>% von I1</translation>
    </message>
    <message>
        <source>%1, current %2</source>
        <translation>%1, Strom %2</translation>
    </message>
    <message>
        <source>%1, voltage %2</source>
        <translation>%1, Spannung %2</translation>
    </message>
    <message>
        <source>power generation equipment</source>
        <translation>Erzeugungsanlage</translation>
    </message>
    <message>
        <source>Bus voltage = %1 kV</source>
        <translation>Netzspannung = %1 kV</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>Klasse %1</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordnung</translation>
    </message>
    <message>
        <source>Value (%1)</source>
        <translation>Wert (%1)</translation>
    </message>
    <message>
        <source>Limit (%1)</source>
        <translation>Grenzwert (%1)</translation>
    </message>
    <message>
        <source>Margin (%1)</source>
        <translation>Abstand (%1)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Bus voltage</source>
        <translation>Netzspannung</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>%1 is needed for IEEE 519 current limits</source>
        <translation>%1 wird für die Stromgrenzwerte nach IEEE 519 gebraucht</translation>
    </message>
    <message>
        <source>%1 is needed for IEEE 519 limits</source>
        <translation>%1 wird für die Grenzwerte nach IEEE 519 gebraucht</translation>
    </message>
    <message>
        <source>%1 is needed for IEC 61000-3-2 limits</source>
        <translation>%1 wird für die Grenzwerte nach IEC 61000-3-2 gebraucht</translation>
    </message>
    <message>
        <source>%1 is needed for IEC 61000-3-2 class C limits</source>
        <translation>%1 wird für die Grenzwerte der Klasse C nach IEC 61000-3-2 gebraucht</translation>
    </message>
    <message>
        <source>%1 is needed for IEC 61000-3-2 class D limits</source>
        <translation>%1 wird für die Grenzwerte der Klasse D nach IEC 61000-3-2 gebraucht</translation>
    </message>
    <message>
        <source>λ must lie above 0 and at most 1</source>
        <translation>λ muss über 0 und höchstens 1 sein</translation>
    </message>
    <message>
        <source>%1 must be a number above 0</source>
        <translation>%1 muss eine Zahl über 0 sein</translation>
    </message>
    <message>
        <source>EN 50160 limits a supply voltage: choose a voltage</source>
        <translation>EN 50160 begrenzt eine Versorgungsspannung: wählen Sie eine Spannung</translation>
    </message>
    <message>
        <source>IEC 61000-3-2 limits a current: choose a current</source>
        <translation>IEC 61000-3-2 begrenzt einen Strom: wählen Sie einen Strom</translation>
    </message>
    <message>
        <source>the letter has no fundamental: its orders cannot be taken in % of it</source>
        <translation>der Buchstabe hat keine Grundschwingung: seine Ordnungen lassen sich nicht in % davon angeben</translation>
    </message>
    <message>
        <source>the letter has a component that is no finite number</source>
        <translation>der Buchstabe hat eine Komponente, die keine endliche Zahl ist</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Abstand</translation>
    </message>
</context>
<context>
    <name>CompliancePanel</name>
    <message>
        <source>Compliance per order</source>
        <translation>Normprüfung je Ordnung</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>Nor&amp;m</translation>
    </message>
    <message>
        <source>Le&amp;tter</source>
        <translation>Buch&amp;stabe</translation>
    </message>
    <message>
        <source>current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <source>Is&amp;c</source>
        <translation>Is&amp;c</translation>
    </message>
    <message>
        <source>&amp;Bus</source>
        <translation>Net&amp;z</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>&amp;P</source>
        <translation>&amp;P</translation>
    </message>
    <message>
        <source>Choose a standard to judge a letter against its limits.</source>
        <translation>Wählen Sie eine Norm, um einen Buchstaben nach ihren Grenzwerten zu beurteilen.</translation>
    </message>
    <message>
        <source>No verdict: %1</source>
        <translation>Kein Urteil: %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; by %2; values in %3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; nach %2; Werte in %3</translation>
    </message>
    <message>
        <source>Is &amp;a</source>
        <translation>Ist &amp;ein</translation>
    </message>
    <message>
        <source>&amp;IL</source>
        <translation>&amp;IL</translation>
    </message>
    <message>
        <source>Generation e&amp;quipment</source>
        <translation>Erzeugungsan&amp;lage</translation>
    </message>
    <message>
        <source>&amp;Class</source>
        <translation>&amp;Klasse</translation>
    </message>
    <message>
        <source>Letter to check</source>
        <translation>Zu prüfender Buchstabe</translation>
    </message>
    <message>
        <source>Current or voltage</source>
        <translation>Strom oder Spannung</translation>
    </message>
    <message>
        <source>IL, maximum demand load current in A</source>
        <translation>IL, größter Laststrom in A</translation>
    </message>
    <message>
        <source>Isc, short-circuit current in A</source>
        <translation>Isc, Kurzschlussstrom in A</translation>
    </message>
    <message>
        <source>Bus voltage in kV</source>
        <translation>Netzspannung in kV</translation>
    </message>
    <message>
        <source>λ, circuit power factor</source>
        <translation>λ, Leistungsfaktor der Schaltung</translation>
    </message>
    <message>
        <source>P, input power in W</source>
        <translation>P, Eingangsleistung in W</translation>
    </message>
    <message>
        <source>Check and verdict</source>
        <translation>Prüfung und Urteil</translation>
    </message>
</context>
<context>
    <name>ComtradeConfigText</name>
    <message>
        <source>%1: %2 written as a decimal number, read as %3</source>
        <translation>%1: %2 als Dezimalzahl geschrieben, gelesen als %3</translation>
    </message>
    <message>
        <source>%1: a name that is not UTF-8, read as Latin-1</source>
        <translation>%1: ein Name, der kein UTF-8 ist, als Latin-1 gelesen</translation>
    </message>
    <message>
        <source>the station, the device and the revision year</source>
        <translation>die Station, das Gerät und das Revisionsjahr</translation>
    </message>
    <message>
        <source>the revision year 1991, 1999 or 2013</source>
        <translation>das Revisionsjahr 1991, 1999 oder 2013</translation>
    </message>
    <message>
        <source>the channel counts TT,nnA,nnD</source>
        <translation>die Kanalzahlen TT,nnA,nnD</translation>
    </message>
    <message>
        <source>a channel count ending in %1</source>
        <translation>eine Kanalzahl mit %1 am Ende</translation>
    </message>
    <message>
        <source>at most %1 channels</source>
        <translation>höchstens %1 Kanäle</translation>
    </message>
    <message>
        <source>%1: %2 channels in all, but %3 analog and %4 status ones; read as %5</source>
        <translation>%1: %2 Kanäle insgesamt, aber %3 analoge und %4 binäre; gelesen als %5</translation>
    </message>
    <message>
        <source>analog channel %1 of %2 (n,id,phase,circuit,unit,a,b,...)</source>
        <translation>Analogkanal %1 von %2 (n,id,Phase,Stromkreis,Einheit,a,b,...)</translation>
    </message>
    <message>
        <source>%1: analog channel without its last %2 fields, read as their defaults</source>
        <translation>%1: Analogkanal ohne seine letzten %2 Felder, mit deren Vorgaben gelesen</translation>
    </message>
    <message>
        <source>a channel number</source>
        <translation>eine Kanalnummer</translation>
    </message>
    <message>
        <source>the multiplier a</source>
        <translation>den Faktor a</translation>
    </message>
    <message>
        <source>the offset b</source>
        <translation>den Versatz b</translation>
    </message>
    <message>
        <source>the skew in microseconds</source>
        <translation>den Zeitversatz in Mikrosekunden</translation>
    </message>
    <message>
        <source>the primary ratio factor</source>
        <translation>den primären Übersetzungsfaktor</translation>
    </message>
    <message>
        <source>the secondary ratio factor</source>
        <translation>den sekundären Übersetzungsfaktor</translation>
    </message>
    <message>
        <source>a ratio factor above zero</source>
        <translation>einen Übersetzungsfaktor über null</translation>
    </message>
    <message>
        <source>P or S</source>
        <translation>P oder S</translation>
    </message>
    <message>
        <source>status channel %1 of %2</source>
        <translation>Binärkanal %1 von %2</translation>
    </message>
    <message>
        <source>the line frequency</source>
        <translation>die Netzfrequenz</translation>
    </message>
    <message>
        <source>the line frequency in Hz</source>
        <translation>die Netzfrequenz in Hz</translation>
    </message>
    <message>
        <source>the number of sample rates</source>
        <translation>die Zahl der Abtastraten</translation>
    </message>
    <message>
        <source>a sample rate and its last sample (rate,endsamp)</source>
        <translation>eine Abtastrate und ihren letzten Abtastwert (rate,endsamp)</translation>
    </message>
    <message>
        <source>%1: no line of the last sample; the data file counts them</source>
        <translation>%1: keine Zeile des letzten Abtastwerts; die Datendatei zählt sie</translation>
    </message>
    <message>
        <source>a sample rate</source>
        <translation>eine Abtastrate</translation>
    </message>
    <message>
        <source>the number of the last sample</source>
        <translation>die Nummer des letzten Abtastwerts</translation>
    </message>
    <message>
        <source>a sample rate above zero</source>
        <translation>eine Abtastrate über null</translation>
    </message>
    <message>
        <source>a last sample after %1</source>
        <translation>einen letzten Abtastwert nach %1</translation>
    </message>
    <message>
        <source>the start time dd/mm/yyyy,hh:mm:ss.ssssss</source>
        <translation>die Startzeit dd/mm/yyyy,hh:mm:ss.ssssss</translation>
    </message>
    <message>
        <source>the trigger time dd/mm/yyyy,hh:mm:ss.ssssss</source>
        <translation>die Auslösezeit dd/mm/yyyy,hh:mm:ss.ssssss</translation>
    </message>
    <message>
        <source>the file type ASCII or BINARY</source>
        <translation>den Dateityp ASCII oder BINARY</translation>
    </message>
    <message>
        <source>the file type ASCII, BINARY, BINARY32 or FLOAT32</source>
        <translation>den Dateityp ASCII, BINARY, BINARY32 oder FLOAT32</translation>
    </message>
    <message>
        <source>%1: a 2013 file type in a 1991 record, read as written</source>
        <translation>%1: ein Dateityp von 2013 in einer Aufzeichnung von 1991, wie geschrieben gelesen</translation>
    </message>
    <message>
        <source>%1: no time multiplier, read as 1</source>
        <translation>%1: kein Zeitfaktor, als 1 gelesen</translation>
    </message>
    <message>
        <source>the time multiplier</source>
        <translation>den Zeitfaktor</translation>
    </message>
    <message>
        <source>a time multiplier above zero</source>
        <translation>einen Zeitfaktor über null</translation>
    </message>
    <message>
        <source>%1: no time code or leap-second line</source>
        <translation>%1: keine Zeile für Zeitcode oder Schaltsekunde</translation>
    </message>
    <message>
        <source>%1: lines after the configuration ignored</source>
        <translation>%1: Zeilen nach der Konfiguration übergangen</translation>
    </message>
    <message>
        <source>%1: end-of-file padding (0x1A) ignored</source>
        <translation>%1: Füllzeichen am Dateiende (0x1A) übergangen</translation>
    </message>
    <message>
        <source>%1: a configuration of %2 bytes; at most %3 are read</source>
        <translation>%1: eine Konfiguration von %2 Bytes; höchstens %3 werden gelesen</translation>
    </message>
</context>
<context>
    <name>ComtradeDataText</name>
    <message>
        <source>%1 fields: the sample number, the timestamp, %2 analog and %3 status values</source>
        <translation>%1 Felder: die Nummer des Abtastwerts, den Zeitstempel, %2 analoge und %3 binäre Werte</translation>
    </message>
    <message>
        <source>%1: %2 fields where %3 were expected; the status values are not read</source>
        <translation>%1: %2 Felder, wo %3 erwartet wurden; die binären Werte werden nicht gelesen</translation>
    </message>
    <message>
        <source>a value of channel %1</source>
        <translation>einen Wert des Kanals %1</translation>
    </message>
    <message>
        <source>a timestamp (the record has no sample rates)</source>
        <translation>einen Zeitstempel (die Aufzeichnung hat keine Abtastraten)</translation>
    </message>
    <message>
        <source>the end of the data after %1 samples</source>
        <translation>das Ende der Daten nach %1 Abtastwerten</translation>
    </message>
    <message>
        <source>%1: end-of-file padding (0x1A) ignored</source>
        <translation>%1: Füllzeichen am Dateiende (0x1A) übergangen</translation>
    </message>
    <message>
        <source>sample %1 of %2</source>
        <translation>Abtastwert %1 von %2</translation>
    </message>
    <message>
        <source>%1 samples of %2 bytes</source>
        <translation>%1 Abtastwerte zu %2 Bytes</translation>
    </message>
    <message>
        <source>the end after %1 whole samples</source>
        <translation>das Ende nach %1 ganzen Abtastwerten</translation>
    </message>
    <message>
        <source>%1 more bytes</source>
        <translation>%1 weitere Bytes</translation>
    </message>
    <message>
        <source>%1: the timestamp of sample %2 does not follow the one before; a record without sample rates needs rising timestamps</source>
        <translation>%1: der Zeitstempel des Abtastwerts %2 folgt nicht auf den vorigen; eine Aufzeichnung ohne Abtastraten braucht steigende Zeitstempel</translation>
    </message>
</context>
<context>
    <name>RecordReadingText</name>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import Measurement</source>
        <translation>Messung importieren</translation>
    </message>
</context>
<context>
    <name>ComtradeFileText</name>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: a configuration of %2 bytes; at most %3 are read</source>
        <translation>%1: eine Konfiguration von %2 Bytes; höchstens %3 werden gelesen</translation>
    </message>
    <message>
        <source>%1 bytes of binary data</source>
        <translation>%1 Bytes binärer Daten</translation>
    </message>
    <message>
        <source>the end after %1</source>
        <translation>das Ende nach %1</translation>
    </message>
    <message>
        <source>a line &quot;--- file type: CFG ---&quot;</source>
        <translation>eine Zeile „--- file type: CFG ---“</translation>
    </message>
    <message>
        <source>a line &quot;--- file type: DAT ASCII ---&quot; or &quot;--- file type: DAT BINARY: bytes ---&quot;</source>
        <translation>eine Zeile „--- file type: DAT ASCII ---“ oder „--- file type: DAT BINARY: Bytes ---“</translation>
    </message>
    <message>
        <source>%1: the data file beside %2 is missing</source>
        <translation>%1: die Datendatei neben %2 fehlt</translation>
    </message>
</context>
<context>
    <name>ConversionError</name>
    <message>
        <source>%1 is too large</source>
        <translation>%1 ist zu groß</translation>
    </message>
    <message>
        <source>%1 is not a valid number</source>
        <translation>%1 ist keine gültige Zahl</translation>
    </message>
    <message>
        <source>%1 at the end has no number after it</source>
        <translation>nach %1 am Ende folgt keine Zahl</translation>
    </message>
    <message>
        <source>%1 is not a valid number with a decimal comma; the sheet seems to be written with a decimal point (%2)</source>
        <translation>%1 ist keine gültige Zahl mit Dezimalkomma; das Blatt scheint mit Dezimalpunkt geschrieben zu sein (%2)</translation>
    </message>
    <message>
        <source>%1 is not a valid number with a decimal point; the sheet seems to be written with a decimal comma (%2)</source>
        <translation>%1 ist keine gültige Zahl mit Dezimalpunkt; das Blatt scheint mit Dezimalkomma geschrieben zu sein (%2)</translation>
    </message>
</context>
<context>
    <name>CopyCommands</name>
    <message>
        <source>Copy as complex number</source>
        <translation>Als komplexe Zahl kopieren</translation>
    </message>
    <message>
        <source>Copy as polar</source>
        <translation>In Polarform kopieren</translation>
    </message>
</context>
<context>
    <name>DesktopServices</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Ersetzen?</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>an image is saved as .png or .svg.</source>
        <translation>ein Bild wird als .png oder .svg gespeichert.</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>File.pdf</source>
        <translation>Datei.pdf</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Phasors.png</source>
        <translation>Zeiger.png</translation>
    </message>
    <message>
        <source>Report.pdf</source>
        <translation>Bericht.pdf</translation>
    </message>
    <message>
        <source>Export Report</source>
        <translation>Bericht exportieren</translation>
    </message>
</context>
<context>
    <name>ExpressionLine</name>
    <message>
        <source>Phasor line</source>
        <translation>Zeigerzeile</translation>
    </message>
    <message>
        <source>Phasor line history</source>
        <translation>Verlauf der Zeigerzeile</translation>
    </message>
    <message>
        <source>Earlier lines of this window, newest first. Ctrl+C copies an entry; a double click or Enter puts it back into the line.</source>
        <translation>Frühere Zeilen dieses Fensters, die neueste zuerst. Strg+C kopiert einen Eintrag; ein Doppelklick oder die Eingabetaste setzt ihn wieder in die Zeile.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>%1 (orders 0 to %2)</source>
        <translation>%1 (Ordnungen 0 bis %2)</translation>
    </message>
</context>
<context>
    <name>FastFourierText</name>
    <message>
        <source>The record&apos;s spectrum cannot be analysed: FFTW&apos;s library %1 cannot be loaded: %2</source>
        <translation>Das Spektrum der Aufzeichnung kann nicht analysiert werden: FFTWs Bibliothek %1 kann nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>FieldDiagnostics</name>
    <message>
        <source>The value is %1: the field&apos;s four decimals show too few of its digits.</source>
        <translation>Der Wert ist %1: Die vier Dezimalstellen des Felds zeigen zu wenige seiner Ziffern.</translation>
    </message>
</context>
<context>
    <name>FieldError</name>
    <message>
        <source>Row %1, relationship</source>
        <translation>Zeile %1, Beziehung</translation>
    </message>
    <message>
        <source>Row %1, real part</source>
        <translation>Zeile %1, Realteil</translation>
    </message>
    <message>
        <source>Row %1, imaginary part</source>
        <translation>Zeile %1, Imaginärteil</translation>
    </message>
    <message>
        <source>Working value a</source>
        <translation>Arbeitswert a</translation>
    </message>
    <message>
        <source>Working value b</source>
        <translation>Arbeitswert b</translation>
    </message>
    <message>
        <source>L,C value</source>
        <translation>L,C-Wert</translation>
    </message>
    <message>
        <source>Toolbar line</source>
        <translation>Zeile der Werkzeugleiste</translation>
    </message>
    <message>
        <source>Row %1, comment</source>
        <translation>Zeile %1, Kommentar</translation>
    </message>
</context>
<context>
    <name>FigureRows</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 %2: %3 %4</source>
        <translation>%1 %2: %3 %4</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Complex quantities (*.mc)</source>
        <translation>Komplexe Größen (*.mc)</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Save changes to the sheet?</source>
        <translation>Änderungen am Blatt speichern?</translation>
    </message>
    <message>
        <source>The folder of %1 is read-only, so it cannot be replaced safely. Save it elsewhere?</source>
        <translation>Der Ordner von %1 ist schreibgeschützt, daher kann die Datei nicht sicher ersetzt werden. Anderswo speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been replaced or changed since the sheet was opened or saved. Replace it with this sheet?</source>
        <translation>„%1“ wurde ersetzt oder geändert, seit das Blatt geöffnet oder gespeichert wurde. Durch dieses Blatt ersetzen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has other names (hard links), which would keep the old content: saving gives this name a file of its own. Save anyway?</source>
        <translation>„%1“ hat weitere Namen (harte Links), die den alten Inhalt behielten: Speichern gibt diesem Namen eine eigene Datei. Trotzdem speichern?</translation>
    </message>
</context>
<context>
    <name>HarmonicAnalysisText</name>
    <message>
        <source>The record holds %1 samples; at least two are needed</source>
        <translation>Die Aufzeichnung hat %1 Abtastwerte; mindestens zwei werden gebraucht</translation>
    </message>
    <message>
        <source>The window&apos;s start %1 s lies outside the record (0 to %2 s)</source>
        <translation>Der Fensterbeginn %1 s liegt außerhalb der Aufzeichnung (0 bis %2 s)</translation>
    </message>
    <message>
        <source>Channel %1 has no value at sample %2, inside the window</source>
        <translation>Kanal %1 hat keinen Wert beim Abtastwert %2, innerhalb des Fensters</translation>
    </message>
    <message>
        <source>No component near %1 Hz to estimate the frequency from; the window is synchronised to %1 Hz</source>
        <translation>Keine Komponente nahe %1 Hz, aus der sich die Frequenz schätzen ließe; das Fenster wird auf %1 Hz synchronisiert</translation>
    </message>
    <message>
        <source>The record is too short: %1 s from the window&apos;s start, less than a cycle at %2 Hz</source>
        <translation>Die Aufzeichnung ist zu kurz: %1 s ab dem Fensterbeginn, weniger als eine Periode bei %2 Hz</translation>
    </message>
    <message>
        <source>The record holds only %1 whole cycles from %2 s; the window is %1 cycles instead of %3</source>
        <translation>Die Aufzeichnung hat ab %2 s nur %1 ganze Perioden; das Fenster ist %1 Perioden lang statt %3</translation>
    </message>
    <message>
        <source>The record names no line frequency: give the nominal one (--frequency HZ)</source>
        <translation>Die Aufzeichnung nennt keine Netzfrequenz: geben Sie die Nennfrequenz an (--frequency HZ)</translation>
    </message>
    <message>
        <source>The record names no line frequency: give the nominal one in Nominal frequency.</source>
        <translation>Die Aufzeichnung nennt keine Netzfrequenz: geben Sie die Nennfrequenz unter Nennfrequenz an.</translation>
    </message>
    <message>
        <source>The record&apos;s strongest component lies near %1 Hz, outside %2 to %3 Hz around its nominal %4 Hz: give the record&apos;s frequency (--frequency HZ)</source>
        <translation>Die stärkste Komponente der Aufzeichnung liegt bei etwa %1 Hz, außerhalb von %2 bis %3 Hz um ihre Nennfrequenz %4 Hz: geben Sie die Frequenz der Aufzeichnung an (--frequency HZ)</translation>
    </message>
    <message>
        <source>The record&apos;s strongest component lies near %1 Hz, outside %2 to %3 Hz around its nominal %4 Hz: give the record&apos;s frequency in Nominal frequency.</source>
        <translation>Die stärkste Komponente der Aufzeichnung liegt bei etwa %1 Hz, außerhalb von %2 bis %3 Hz um ihre Nennfrequenz %4 Hz: geben Sie die Frequenz der Aufzeichnung unter Nennfrequenz an.</translation>
    </message>
    <message>
        <source>Highest order N asks for more than the record resolves: orders up to %1 (%2 samples a second at %3 Hz).</source>
        <translation>Höchste Ordnung N verlangt mehr, als die Aufzeichnung auflöst: Ordnungen bis %1 (%2 Abtastwerte je Sekunde bei %3 Hz).</translation>
    </message>
    <message>
        <source>the record resolves orders up to %1 (%2 samples a second at %3 Hz)</source>
        <translation>die Aufzeichnung löst Ordnungen bis %1 auf (%2 Abtastwerte je Sekunde bei %3 Hz)</translation>
    </message>
    <message>
        <source>The window holds %1 samples, too few for orders 0 to %2</source>
        <translation>Das Fenster hat %1 Abtastwerte, zu wenige für die Ordnungen 0 bis %2</translation>
    </message>
    <message>
        <source>No analog channel chosen</source>
        <translation>Kein Analogkanal gewählt</translation>
    </message>
    <message>
        <source>Channel %1 was not read</source>
        <translation>Kanal %1 wurde nicht gelesen</translation>
    </message>
    <message>
        <source>The record&apos;s sample times do not advance evenly enough to analyse</source>
        <translation>Die Abtastzeiten der Aufzeichnung schreiten nicht gleichmäßig genug fort, um sie zu analysieren</translation>
    </message>
    <message>
        <source>Channel %1 holds values too large to analyse</source>
        <translation>Kanal %1 hält Werte, die zu groß zum Analysieren sind</translation>
    </message>
</context>
<context>
    <name>HarmonicsPanel</name>
    <message>
        <source>&amp;Letter</source>
        <translation>B&amp;uchstabe</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>Each harmonic order with its real and imaginary parts, modulus and angle</source>
        <translation>Jede Ordnung mit Real- und Imaginärteil, Betrag und Winkel</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Harmonics of letter %1</source>
        <translation>Oberschwingungen des Buchstabens %1</translation>
    </message>
    <message>
        <source>RMS and THD over orders 1 to %1</source>
        <translation>Effektivwert und THD über die Ordnungen 1 bis %1</translation>
    </message>
</context>
<context>
    <name>HarmonicsReport</name>
    <message>
        <source>The fundamental is zero: there is nothing to take a percentage of.</source>
        <translation>Die Grundschwingung ist null: Es gibt keine Bezugsgröße für einen Prozentwert.</translation>
    </message>
    <message>
        <source>Every harmonic is zero: there is nothing to take a percentage of.</source>
        <translation>Alle Harmonischen sind null: Es gibt keine Bezugsgröße für einen Prozentwert.</translation>
    </message>
    <message>
        <source>Within the rounding of the operations that made them, values are rounding noise and shown as 0: there is nothing to take a percentage of.</source>
        <translation>Innerhalb der Rundung der Rechnungen, die sie ergaben, sind Werte Rundungsrauschen und werden als 0 gezeigt: Es gibt keine Bezugsgröße für einen Prozentwert.</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>Effektivwert</translation>
    </message>
    <message>
        <source>Distortion RMS</source>
        <translation>Effektivwert der Oberschwingungen</translation>
    </message>
    <message>
        <source>THD (% of fundamental)</source>
        <translation>THD (% der Grundschwingung)</translation>
    </message>
    <message>
        <source>THD (% of RMS)</source>
        <translation>Klirrfaktor (% des Effektivwerts)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordnung</translation>
    </message>
    <message>
        <source>Modulus</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Angle (°)</source>
        <translation>Winkel (°)</translation>
    </message>
    <message>
        <source>% of fundamental</source>
        <translation>% der Grundschwingung</translation>
    </message>
</context>
<context>
    <name>HeadlessRunner</name>
    <message>
        <source>Cannot write the results: %1</source>
        <translation>Die Ergebnisse lassen sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Schreiben fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: It is not a text sheet.</source>
        <translation>Fehler beim Öffnen von &quot;%1&quot;: Das ist kein Textblatt.</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>There is not enough memory to evaluate the sheet.</source>
        <translation>Es ist nicht genug Speicher frei, um das Blatt auszuwerten.</translation>
    </message>
    <message>
        <source>Give at most one sheet to --eval.</source>
        <translation>Geben Sie --eval höchstens ein Blatt.</translation>
    </message>
    <message>
        <source>Give --locale at most once.</source>
        <translation>Geben Sie --locale höchstens einmal an.</translation>
    </message>
    <message>
        <source>Unknown locale &quot;%1&quot;; give a name such as C, en_US or de_DE.</source>
        <translation>Unbekanntes Gebietsschema „%1“; geben Sie einen Namen wie C, en_US oder de_DE an.</translation>
    </message>
    <message>
        <source>Give %1 at most once, with a file name.</source>
        <translation>Geben Sie %1 höchstens einmal an, mit einem Dateinamen.</translation>
    </message>
    <message>
        <source>%1 takes one sheet only; %2 were given.</source>
        <translation>%1 nimmt nur ein Blatt; angegeben waren %2.</translation>
    </message>
    <message>
        <source>--report %1 is the sheet %2 itself; give the report a name of its own.</source>
        <translation>--report %1 ist das Blatt %2 selbst; geben Sie dem Bericht einen eigenen Namen.</translation>
    </message>
    <message>
        <source>--report %1 is the file --save %2 writes; give each a name of its own.</source>
        <translation>--report %1 ist die Datei, die --save %2 schreibt; geben Sie jeder einen eigenen Namen.</translation>
    </message>
    <message>
        <source>Give --run once, followed by the sheets to evaluate: --run FILE.mc...</source>
        <translation>Geben Sie --run einmal an, gefolgt von den auszuwertenden Blättern: --run DATEI.mc...</translation>
    </message>
    <message>
        <source>A sheet&apos;s file name is empty.</source>
        <translation>Der Dateiname eines Blatts ist leer.</translation>
    </message>
    <message>
        <source>This program cannot write reports.</source>
        <translation>Dieses Programm kann keine Berichte schreiben.</translation>
    </message>
    <message>
        <source>Give the expression to evaluate once, with --eval EXPR.</source>
        <translation>Geben Sie den auszuwertenden Ausdruck einmal an, mit --eval AUSDRUCK.</translation>
    </message>
    <message>
        <source>--eval takes its sheet as FILE.mc, without --run, --save or --report.</source>
        <translation>--eval nimmt sein Blatt als DATEI.mc, ohne --run, --save oder --report.</translation>
    </message>
    <message>
        <source>Give --orders at most once.</source>
        <translation>Geben Sie --orders höchstens einmal an.</translation>
    </message>
    <message>
        <source>--orders takes a whole number from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--orders nimmt eine ganze Zahl von %1 bis %2, nicht &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>
       quenvar --power V I FILE.mc [--json] [--orders N] [--locale NAME]

RUNs the sheet FILE.mc and prints the power quantities of IEEE Std 1459 for the voltage
letter V and the current letter I (A to O), one line each: its symbol, its value and its
unit; &quot;—&quot; where it has none (PF when S is 0, PF1 or a THD when a fundamental is 0).
With --json: one line, {&quot;file&quot;, &quot;voltage&quot;, &quot;current&quot;} and each symbol, null where it
has none. Components are RMS phasors; component 0 takes no part; every sum runs over
orders 1 to N, the highest order:
  P = Σ Re(Vh·conj(Ih)), P1 = Re(V1·conj(I1)), PH = P − P1, Q1 = Im(V1·conj(I1)),
  S = V·I (RMS values), S1 = |V1|·|I1|, SN = √(S² − S1²), DI = |V1|·IH, DV = VH·|I1|,
  SH = VH·IH, PF = P / S, PF1 = P1 / S1, VH = √(V² − |V1|²), IH = √(I² − |I1|²),
  THDV = VH / |V1| and THDI = IH / |I1| in %.
Example, a rectifier load: 230 V at the fundamental only, a current of 9 A at −36.87°
with a third harmonic of 3 A: P = 1656 W, S1 = 2070 VA, S = 2181.97 VA, SN = DI = 690,
PF1 = 0.8 (displacement) but PF = 0.758947 (true): PF = PF1 · |I1| / I on a sine supply.
</source>
        <translation>
       quenvar --power V I DATEI.mc [--json] [--orders N] [--locale NAME]

Führt RECHNEN für das Blatt DATEI.mc aus und gibt die Leistungsgrößen nach IEEE Std 1459 für
den Spannungsbuchstaben V und den Strombuchstaben I (A bis O) aus, je eine Zeile: Symbol,
Wert und Einheit; „—“, wo eine Größe keinen Wert hat (PF, wenn S 0 ist, PF1 oder ein THD,
wenn eine Grundschwingung 0 ist). Mit --json: eine Zeile, {&quot;file&quot;, &quot;voltage&quot;, &quot;current&quot;}
und jedes Symbol, null, wo es keinen Wert hat. Die Komponenten sind Effektivwertzeiger;
Komponente 0 zählt nicht; jede Summe läuft über die Ordnungen 1 bis N, die höchste Ordnung:
  P = Σ Re(Vh·conj(Ih)), P1 = Re(V1·conj(I1)), PH = P − P1, Q1 = Im(V1·conj(I1)),
  S = V·I (Effektivwerte), S1 = |V1|·|I1|, SN = √(S² − S1²), DI = |V1|·IH, DV = VH·|I1|,
  SH = VH·IH, PF = P / S, PF1 = P1 / S1, VH = √(V² − |V1|²), IH = √(I² − |I1|²),
  THDV = VH / |V1| und THDI = IH / |I1| in %.
Beispiel, eine Gleichrichterlast: 230 V nur in der Grundschwingung, ein Strom von 9 A bei
−36,87° mit einer dritten Oberschwingung von 3 A: P = 1656 W, S1 = 2070 VA,
S = 2181,97 VA, SN = DI = 690, PF1 = 0,8 (Verschiebungsfaktor), aber PF = 0,758947
(Leistungsfaktor): PF = PF1 · |I1| / I bei sinusförmiger Spannung.
</translation>
    </message>
    <message>
        <source>Give --power once, with a voltage letter, a current letter and one sheet: --power V I FILE.mc.</source>
        <translation>Geben Sie --power einmal an, mit einem Spannungsbuchstaben, einem Strombuchstaben und einem Blatt: --power V I DATEI.mc.</translation>
    </message>
    <message>
        <source>--power takes its sheet as FILE.mc, without --run, --eval, --save or --report.</source>
        <translation>--power nimmt sein Blatt als DATEI.mc, ohne --run, --eval, --save oder --report.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no letter of the sheet; give one of A to O.</source>
        <translation>„%1“ ist kein Buchstabe des Blatts; geben Sie einen von A bis O an.</translation>
    </message>
    <message>
        <source>Give --%1 at most once.</source>
        <translation>Geben Sie --%1 höchstens einmal an.</translation>
    </message>
    <message>
        <source>Give --check STANDARD FILE.mc with one of --current X or --voltage X, X the letter to check.</source>
        <translation>Geben Sie --check NORM DATEI.mc mit einem von --current X oder --voltage X an, X der zu prüfende Buchstabe.</translation>
    </message>
    <message>
        <source>--%1 takes a number, not &quot;%2&quot;.</source>
        <translation>--%1 nimmt eine Zahl, nicht „%2“.</translation>
    </message>
    <message>
        <source>--class takes A, B, C or D, not &quot;%1&quot;.</source>
        <translation>--class nimmt A, B, C oder D, nicht „%1“.</translation>
    </message>
    <message>
        <source>Give --check once, with a standard and one sheet: --check STANDARD FILE.mc --current X (or --voltage X).</source>
        <translation>Geben Sie --check einmal an, mit einer Norm und einem Blatt: --check NORM DATEI.mc --current X (oder --voltage X).</translation>
    </message>
    <message>
        <source>--check takes its sheet as FILE.mc, without --run, --eval, --power, --save or --report.</source>
        <translation>--check nimmt sein Blatt als DATEI.mc, ohne --run, --eval, --power, --save oder --report.</translation>
    </message>
    <message>
        <source>Unknown standard &quot;%1&quot;; give one of %2.</source>
        <translation>Unbekannte Norm „%1“; geben Sie eine von %2 an.</translation>
    </message>
    <message>
        <source>IEEE 519 current limits</source>
        <translation>die Stromgrenzwerte nach IEEE 519</translation>
    </message>
    <message>
        <source>IEEE 519 limits</source>
        <translation>die Grenzwerte nach IEEE 519</translation>
    </message>
    <message>
        <source>IEC 61000-3-2 limits</source>
        <translation>die Grenzwerte nach IEC 61000-3-2</translation>
    </message>
    <message>
        <source>IEC 61000-3-2 class C limits</source>
        <translation>die Grenzwerte der Klasse C nach IEC 61000-3-2</translation>
    </message>
    <message>
        <source>IEC 61000-3-2 class D limits</source>
        <translation>die Grenzwerte der Klasse D nach IEC 61000-3-2</translation>
    </message>
    <message>
        <source>%1 is needed for %2</source>
        <translation>%1 wird für %2 gebraucht</translation>
    </message>
    <message>
        <source>--lambda takes a power factor above 0 and at most 1, not &quot;%1&quot;.</source>
        <translation>--lambda nimmt einen Leistungsfaktor über 0 und höchstens 1, nicht „%1“.</translation>
    </message>
    <message>
        <source>%1 takes a number above 0, not &quot;%2&quot;.</source>
        <translation>%1 nimmt eine Zahl über 0, nicht „%2“.</translation>
    </message>
    <message>
        <source>EN 50160 limits a supply voltage: give --voltage, not --current.</source>
        <translation>EN 50160 begrenzt eine Versorgungsspannung: geben Sie --voltage an, nicht --current.</translation>
    </message>
    <message>
        <source>IEC 61000-3-2 limits a current: give --current, not --voltage.</source>
        <translation>IEC 61000-3-2 begrenzt einen Strom: geben Sie --current an, nicht --voltage.</translation>
    </message>
    <message>
        <source>%1 has a component that is no finite number: it cannot be judged.</source>
        <translation>%1 hat eine Komponente, die keine endliche Zahl ist: es kann nicht beurteilt werden.</translation>
    </message>
    <message>
        <source>%1 has no fundamental: its orders cannot be taken in % of it.</source>
        <translation>%1 hat keine Grundschwingung: seine Ordnungen lassen sich nicht in % davon angeben.</translation>
    </message>
    <message>
        <source>Usage: quenvar --run FILE.mc... [--json] [--save OUT.mc] [--report OUT.pdf]
                    [--locale NAME] [--orders N]
       quenvar --eval EXPR [FILE.mc] [--json] [--locale NAME] [--orders N]
       quenvar FILE.mc
       quenvar --help
       quenvar --version

quenvar FILE.mc opens the window with the sheet FILE.mc; quenvar alone opens it empty.

With --run, evaluates each sheet FILE.mc as RUN does and prints one line for each row A to O:
its letter, its kind (value or relationship) and the real and imaginary parts of
its fundamental. With several sheets, a line &quot;file FILE.mc&quot; comes before each one&apos;s rows.

  --run FILE.mc...  the sheets to evaluate, one after the other
  --json            print one JSON object per sheet, each on one line: its &quot;file&quot;,
                    and for each row its texts, its harmonic components (five:
                    orders 0 to 4, unless --orders says more) and its measures
  --save OUT.mc     write the evaluated sheet to OUT.mc (one sheet only)
  --report OUT.pdf  write the evaluated sheet&apos;s report to OUT.pdf (one sheet only;
                    never a file the run reads or --save writes)
  --eval EXPR       evaluate one line of the phasor line and print the real and
                    imaginary parts of its fundamental; with FILE.mc the sheet is RUN
                    first and the letters A to O hold its values, without it every
                    letter is zero. With --json: one line with its components and
                    its measures, named as --run --json names them
  --locale NAME     read and write the sheets&apos; numbers in the conventions of the locale
                    NAME (C or en_US: decimal point; de_DE: decimal comma); default the
                    window&apos;s View &gt; Number format, the user&apos;s locale unless chosen
  --orders N        compute harmonic orders 0 to N, N from 4 to 50 (default: each
                    sheet&apos;s own, from its settings line, 4 when it names none; --eval
                    without a sheet: the window&apos;s View &gt; Highest harmonic order).
                    Every RMS and THD is then over orders 1 to N; with --json the
                    components run from order 0 to N and the object says &quot;orders&quot;: N
                    (at 4 too). A six-pulse rectifier&apos;s current (100 A, with 20 A
                    at the 5th, 14.3 A at the 7th, 9.1 A at the 11th and 7.7 A at the
                    13th) needs N = 13: at 4 its THD is 0, at 13 it is 27.32 %. A
                    sheet that names no N has 4, the five components every sheet has
                    always had, so that every result stays as it was
  --help            show this text
  --version         print the program&apos;s version

The phasor line has ordinary precedence: + - * / ^ (right-associative), || for
impedances in parallel, weaker than * and / and stronger than + and - (10||10 is 5,
2*3||6 is 3), parentheses, polar values M∠T° or M@T (degrees), j or i before or after a
number, SI prefixes p n u µ m k right after a number (no units: 47mH is refused), 2pi
for 2π, the letters A to O, a (the rotation operator 1∠120° exactly; the sheet&apos;s own a
is -0.5+j0.866), n (the harmonic orders), h(k) (1 at order k, 0 at every other), pi,
the functions %1, %2 of a voltage and a
current (p(V, I); with a decimal comma p(V; I)), and X[k], component k of X; at most 100
levels deep. A value without a letter, n, a or h is a phasor at the fundamental only as
a result and as the argument of %3 X[k] %2 (rms(230) is 230); with a
vector it stands at every order (A+10). Examples:
  quenvar --eval &apos;230*conj(8∠-36.87°)&apos;         S = V·I* of 230 V and 8 A at -36.87°
  quenvar --eval &apos;4.7k + 10k||-j3.3k&apos;          4.7 kΩ in series with 10 kΩ || -j3.3 kΩ
  quenvar --eval &apos;(A + a*B + a^2*C)/3&apos; net.mc  the positive-sequence component
  quenvar --eval &apos;thd(G)&apos; net.mc               the THD of G in % of its fundamental
  quenvar --eval &apos;p(230, 10∠-30*h(1) + 3*h(3))&apos;  the active power of a distorted load

%4
A relationship that starts with &quot;=&quot; is an expression of the phasor line, which RUN
evaluates over whole harmonic vectors (=230*h(1) is a supply of 230 V at the fundamental
only). A reader that knows only the sheet&apos;s own relationships would see such rows as
errors.

A sheet that fails does not stop the others; its error goes to standard error. So does
a warning for each value text that RUN reads otherwise than it is written, as the
window marks it (12.5E-3 is read as 0.012); the results stay those of RUN.
Exit status, the worst of all sheets: 0 done, 1 a sheet (or --eval&apos;s expression) could not
be evaluated, 2 a file or the results could not be read or written, or memory ran out,
64 wrong usage.
</source>
        <translation>Aufruf: quenvar --run DATEI.mc... [--json] [--save AUS.mc] [--report AUS.pdf]
                    [--locale NAME] [--orders N]
        quenvar --eval AUSDRUCK [DATEI.mc] [--json] [--locale NAME] [--orders N]
        quenvar DATEI.mc
        quenvar --help
        quenvar --version

quenvar DATEI.mc öffnet das Fenster mit dem Blatt DATEI.mc; quenvar allein öffnet es leer.

Mit --run wird jedes Blatt DATEI.mc ausgewertet, wie RECHNEN es tut, und für jede Zeile A bis
O eine Zeile ausgegeben: ihr Buchstabe, ihre Art (value oder relationship) und Realteil und
Imaginärteil ihrer Grundschwingung. Bei mehreren Blättern steht vor den Zeilen jedes Blatts
eine Zeile &quot;file DATEI.mc&quot;.

  --run DATEI.mc... die Blätter, die nacheinander ausgewertet werden
  --json            je Blatt ein JSON-Objekt auf einer Zeile ausgeben: seine Datei (&quot;file&quot;)
                    und für jede Zeile ihre Texte, ihre Oberschwingungskomponenten
                    (fünf: Ordnungen 0 bis 4, wenn --orders nicht mehr verlangt) und
                    ihre Maße
  --save AUS.mc     das ausgewertete Blatt als AUS.mc speichern (nur ein Blatt)
  --report AUS.pdf  den Bericht des ausgewerteten Blatts als AUS.pdf schreiben (nur ein
                    Blatt; nie eine Datei, die der Lauf liest oder --save schreibt)
  --eval AUSDRUCK   eine Zeile der Zeigerzeile auswerten und Realteil und Imaginärteil
                    ihrer Grundschwingung ausgeben; mit DATEI.mc wird das Blatt zuerst
                    gerechnet, und die Buchstaben A bis O haben seine Werte, ohne sie ist
                    jeder Buchstabe null. Mit --json: eine Zeile mit ihren
                    Komponenten und ihren Maßen, benannt wie bei --run --json
  --locale NAME     die Zahlen der Blätter in der Schreibweise des Gebietsschemas NAME
                    lesen und schreiben (C oder en_US: Dezimalpunkt; de_DE:
                    Dezimalkomma); ohne die Option in der von Ansicht &gt; Zahlenformat
                    des Fensters, in der Ihres Gebietsschemas, wenn es nie gewählt wurde
  --orders N        die Oberschwingungsordnungen 0 bis N rechnen, N von 4 bis 50 (ohne
                    die Option: das eigene N jedes Blatts aus seiner Einstellungszeile,
                    4, wenn sie keines nennt; --eval ohne Blatt: Ansicht &gt; Höchste
                    Oberschwingungsordnung des Fensters). Jeder Effektivwert und THD gilt dann
                    über die Ordnungen 1 bis N; mit --json reichen die Komponenten von
                    Ordnung 0 bis N, und das Objekt sagt &quot;orders&quot;: N (auch bei 4).
                    Der Strom eines sechspulsigen Gleichrichters (100 A, dazu 20 A bei
                    der 5., 14,3 A bei der 7., 9,1 A bei der 11. und 7,7 A bei der 13.)
                    braucht N = 13: bei 4 ist sein THD 0, bei 13 sind es 27,32 %. Ein
                    Blatt, das kein N nennt, hat 4, die fünf Komponenten, die jedes
                    Blatt schon immer hatte, damit jedes Ergebnis bleibt, wie es war
  --help            diesen Text zeigen
  --version         die Version des Programms ausgeben

Die Zeigerzeile rechnet mit der üblichen Rangfolge: + - * / ^ (von rechts), || für parallele
Impedanzen, schwächer als * und / und stärker als + und - (10||10 ist 5, 2*3||6 ist 3),
Klammern, Polarwerte M∠T° oder M@T (Grad), j oder i vor oder nach einer Zahl, SI-Vorsätze
p n u µ m k direkt nach einer Zahl (keine Einheiten: 47mH wird abgelehnt), 2pi für 2π, die
Buchstaben A bis O, a (der Drehoperator, genau 1∠120°; das eigene a des Blatts ist
-0,5+j0,866), n (die Ordnungen), h(k) (1 bei der Ordnung k, 0 bei jeder anderen), pi, die
Funktionen %1, %2 einer Spannung und eines
Stroms (p(U, I); mit Dezimalkomma p(U; I)) und X[k], die Komponente k von X; höchstens 100
Ebenen tief. Ein Wert ohne Buchstaben, n, a oder h ist als Ergebnis und als Argument von
%3 X[k] %2 ein Zeiger nur bei der Grundschwingung (rms(230) ist 230); mit
einem Vektor steht er bei jeder Ordnung (A+10). Beispiele:
  quenvar --eval &apos;230*conj(8∠-36.87°)&apos;         S = U·I* von 230 V und 8 A bei -36,87°
  quenvar --eval &apos;4.7k + 10k||-j3.3k&apos;          4,7 kΩ in Reihe mit 10 kΩ || -j3,3 kΩ
  quenvar --eval &apos;(A + a*B + a^2*C)/3&apos; net.mc  die Mitkomponente
  quenvar --eval &apos;thd(G)&apos; net.mc               der THD von G in % seiner Grundschwingung
  quenvar --eval &apos;p(230, 10∠-30*h(1) + 3*h(3))&apos;  die Wirkleistung einer verzerrten Last

%4
Eine Beziehung, die mit &quot;=&quot; beginnt, ist ein Ausdruck der Zeigerzeile, den RECHNEN über
ganze Oberschwingungsvektoren auswertet (=230*h(1) ist eine Quelle von 230 V nur bei der
Grundschwingung). Ein Leser, der nur die eigenen Beziehungen des Blatts kennt, sähe solche
Zeilen als Fehler.

Ein Blatt, das fehlschlägt, hält die anderen nicht auf; sein Fehler geht auf die
Standardfehlerausgabe. Ebenso eine Warnung zu jedem Werttext, den RECHNEN anders liest, als er
geschrieben ist, wie das Fenster ihn markiert (12.5E-3 wird als 0.012 gelesen); die Ergebnisse
bleiben die von RECHNEN.
Exit-Status, der schlechteste aller Blätter: 0 fertig, 1 ein Blatt (oder der Ausdruck von
--eval) ließ sich nicht auswerten, 2 eine Datei oder die Ergebnisse ließen sich nicht lesen
oder schreiben, oder der Speicher reichte nicht, 64 falscher Aufruf.
</translation>
    </message>
    <message>
        <source>--three-wire goes with three voltage and three current letters: --power VA,VB,VC IA,IB,IC FILE.mc --three-wire.</source>
        <translation>--three-wire gehört zu drei Spannungs- und drei Strombuchstaben: --power VA,VB,VC IA,IB,IC DATEI.mc --three-wire.</translation>
    </message>
    <message>
        <source>Give three voltage and three current letters for three-phase power: --power VA,VB,VC IA,IB,IC FILE.mc.</source>
        <translation>Geben Sie für Drehstromleistung drei Spannungs- und drei Strombuchstaben an: --power VA,VB,VC IA,IB,IC DATEI.mc.</translation>
    </message>
    <message>
        <source>Give --power once, with three voltage letters, three current letters and one sheet: --power VA,VB,VC IA,IB,IC FILE.mc.</source>
        <translation>Geben Sie --power einmal an, mit drei Spannungsbuchstaben, drei Strombuchstaben und einem Blatt: --power VA,VB,VC IA,IB,IC DATEI.mc.</translation>
    </message>
    <message>
        <source>--start takes the seconds from the record&apos;s first sample, not &quot;%1&quot;.</source>
        <translation>--start nimmt die Sekunden ab dem ersten Abtastwert der Aufzeichnung, nicht „%1“.</translation>
    </message>
    <message>
        <source>--cycles takes a whole number of cycles from 1 on, not &quot;%1&quot;.</source>
        <translation>--cycles nimmt eine ganze Zahl von Perioden ab 1, nicht „%1“.</translation>
    </message>
    <message>
        <source>--frequency takes the nominal line frequency in Hz, not &quot;%1&quot;.</source>
        <translation>--frequency nimmt die Nennfrequenz des Netzes in Hz, nicht „%1“.</translation>
    </message>
    <message>
        <source>--jobs takes a whole number from 1 to 1024, not &quot;%1&quot;.</source>
        <translation>--jobs nimmt eine ganze Zahl von 1 bis 1024, nicht „%1“.</translation>
    </message>
    <message>
        <source>--channel takes NAME=LETTER, a channel of the record and a letter A to O, not &quot;%1&quot;.</source>
        <translation>--channel nimmt NAME=BUCHSTABE, einen Kanal der Aufzeichnung und einen Buchstaben A bis O, nicht „%1“.</translation>
    </message>
    <message>
        <source>Letter %1 is given to two channels.</source>
        <translation>Der Buchstabe %1 ist zwei Kanälen gegeben.</translation>
    </message>
    <message>
        <source>Give --import followed by the records: --import RECORD...</source>
        <translation>Geben Sie --import gefolgt von den Aufzeichnungen an: --import AUFZEICHNUNG...</translation>
    </message>
    <message>
        <source>--import takes no --%1.</source>
        <translation>--import nimmt kein --%1.</translation>
    </message>
    <message>
        <source>--import writes either --json or --save OUT.mc; give one of them.</source>
        <translation>--import schreibt entweder --json oder --save OUT.mc; geben Sie eines davon an.</translation>
    </message>
    <message>
        <source>--save writes the sheet of one record; give it once, with one record.</source>
        <translation>--save schreibt das Blatt einer Aufzeichnung; geben Sie es einmal an, mit einer Aufzeichnung.</translation>
    </message>
    <message>
        <source>warning: %1 has %2 channels; the first 15 go into A to O (choose others with --channel NAME=LETTER)</source>
        <translation>Warnung: %1 hat %2 Kanäle; die ersten 15 kommen in A bis O (andere wählt --channel NAME=BUCHSTABE)</translation>
    </message>
    <message>
        <source>%1 has no channel &quot;%2&quot;; its channels are %3.</source>
        <translation>%1 hat keinen Kanal „%2“; seine Kanäle sind %3.</translation>
    </message>
    <message>
        <source>warning: %1: %2</source>
        <translation>Warnung: %1: %2</translation>
    </message>
    <message>
        <source>warning: %1 holds orders up to %2; those above %3 are left out</source>
        <translation>Warnung: %1 enthält Ordnungen bis %2; die über %3 werden weggelassen</translation>
    </message>
    <message>
        <source>%1: there is not enough memory to read it</source>
        <translation>%1: der Speicher reicht nicht, um sie zu lesen</translation>
    </message>
    <message>
        <source>
       quenvar --import RECORD... [--channel NAME=LETTER]... [--start SECONDS]
                    [--cycles N] [--frequency HZ] [--orders N] [--secondary] [--jobs N]
                    (--json | --save OUT.mc)

Reads measurements: a COMTRADE record (RECORD.cfg with its .dat beside it, 1991, 1999 or
2013, ASCII, BINARY, BINARY32 or FLOAT32; or a 2013 single file RECORD.cff), or a table
of orders RECORD.csv (a column &quot;order&quot; or &quot;h&quot;, for each quantity X a column &quot;X&quot; of
RMS values or &quot;X %&quot; of per cent of its fundamental, and &quot;X angle&quot; in degrees).
A record&apos;s spectrum is measured as IEC 61000-4-7 does: over 10 cycles at a nominal
50 Hz or 12 at 60 Hz from --start (default its first sample), at the frequency the
record itself shows (the record&apos;s line frequency, or --frequency, is the nominal one);
RMS phasors of orders 0 (the mean) to N, angles from the window&apos;s start, cosine
reference, in primary units unless --secondary.
  --channel NAME=LETTER  the record&apos;s channel NAME (as the record writes it) into the
                    letter A to O; default the first 15 channels into A, B, C...
  --cycles N        the window&apos;s cycles; a shorter record gives its whole cycles
  --orders N        N (default the window&apos;s View &gt; Highest harmonic order; a table&apos;s
                    own highest order); refused at or above half the sampling rate
  --json            one line per channel: &quot;record&quot;, &quot;channel&quot;, &quot;letter&quot;, &quot;unit&quot;,
                    &quot;frequency&quot;, &quot;start&quot;, &quot;cycles&quot;, &quot;samplesPerCycle&quot;, &quot;orders&quot; and
                    &quot;components&quot;, as --run --json writes them
  --save OUT.mc     a sheet whose letters are the channels&apos; spectra as &quot;=&quot; rows, its N
                    the import&apos;s (one record only)
  --jobs N          records read side by side (default every core); each record&apos;s lines
                    come in the order given, and one that fails stops no other
Warnings go to standard error. Exit status, the worst of all records: 1 an analysis
refused (too short, an order above half the sampling rate, no frequency), 2 a file that
cannot be read, 64 wrong usage (an unknown channel names the record&apos;s channels).
  quenvar --import feeder.cfg --channel Va=A --channel Ia=B --orders 13 --save f.mc
  quenvar --power A B f.mc
</source>
        <translation>
       quenvar --import AUFZEICHNUNG... [--channel NAME=BUCHSTABE]... [--start SEKUNDEN]
                    [--cycles N] [--frequency HZ] [--orders N] [--secondary] [--jobs N]
                    (--json | --save OUT.mc)

Liest Messungen: eine COMTRADE-Aufzeichnung (AUFZEICHNUNG.cfg mit ihrer .dat daneben, 1991,
1999 oder 2013, ASCII, BINARY, BINARY32 oder FLOAT32; oder eine Einzeldatei AUFZEICHNUNG.cff
von 2013) oder eine Tabelle der Ordnungen AUFZEICHNUNG.csv (eine Spalte „order“ oder „h“,
für jede Größe X eine Spalte „X“ mit Effektivwerten oder „X %“ in Prozent ihrer
Grundschwingung, und „X angle“ in Grad).
Das Spektrum einer Aufzeichnung wird gemessen wie nach IEC 61000-4-7: über 10 Perioden bei
nominal 50 Hz oder 12 bei 60 Hz ab --start (Vorgabe: ihr erster Abtastwert), bei der
Frequenz, die die Aufzeichnung selbst zeigt (die Netzfrequenz der Aufzeichnung oder
--frequency ist die nominale); Effektivwertzeiger der Ordnungen 0 (der Mittelwert) bis N,
Winkel ab dem Fensterbeginn, Kosinus als Bezug, in Primärgrößen außer mit --secondary.
  --channel NAME=BUCHSTABE  den Kanal NAME der Aufzeichnung (wie sie ihn schreibt) in den
                    Buchstaben A bis O; Vorgabe: die ersten 15 Kanäle in A, B, C...
  --cycles N        die Perioden des Fensters; eine kürzere Aufzeichnung gibt ihre
                    ganzen Perioden
  --orders N        N (Vorgabe: Ansicht &gt; Höchste Oberschwingungsordnung des Fensters; bei
                    einer Tabelle ihre höchste Ordnung); abgelehnt ab der halben Abtastrate
  --json            eine Zeile je Kanal: „record“, „channel“, „letter“, „unit“,
                    „frequency“, „start“, „cycles“, „samplesPerCycle“, „orders“ und
                    „components“, wie --run --json sie schreibt
  --save OUT.mc     ein Blatt, dessen Buchstaben die Spektren der Kanäle als „=“-Zeilen
                    halten, sein N das des Imports (nur eine Aufzeichnung)
  --jobs N          Aufzeichnungen nebeneinander gelesen (Vorgabe: jeder Kern); die Zeilen
                    jeder Aufzeichnung kommen in der gegebenen Folge, und eine, die
                    scheitert, hält keine andere auf
Warnungen gehen auf die Standardfehlerausgabe. Exit-Status, der schlechteste aller
Aufzeichnungen: 1 eine abgelehnte Analyse (zu kurz, eine Ordnung ab der halben Abtastrate,
keine Frequenz), 2 eine Datei, die nicht gelesen werden kann, 64 falscher Aufruf (ein
unbekannter Kanal nennt die Kanäle der Aufzeichnung).
  quenvar --import feeder.cfg --channel Va=A --channel Ia=B --orders 13 --save f.mc
  quenvar --power A B f.mc
</translation>
    </message>
    <message>
        <source>
       quenvar --power VA,VB,VC IA,IB,IC FILE.mc [--three-wire] [--json] [--orders N]
                       [--locale NAME]

With three voltage and three current letters, prints the effective three-phase quantities
of IEEE Std 1459-2010, a line each as above. The voltages are phase to neutral (four-wire)
or, with --three-wire, line to line (Vab, Vbc, Vca); three-wire, P is taken against the
artificial star point and In has no value. Every RMS runs over orders 1 to N:
  In = Ia + Ib + Ic order by order, Ie = √((Ia² + Ib² + Ic² + In²)/3),
  Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), Vab = Va − Vb order by order;
  three-wire Ve = √((Vab² + Vbc² + Vca²)/9) and Ie = √((Ia² + Ib² + Ic²)/3);
  Ve1, Ie1 the same of the fundamentals, VeH = √(Ve² − Ve1²), IeH likewise;
  Se = 3·Ve·Ie, Se1 = 3·Ve1·Ie1, SeN = √(Se² − Se1²), P = Σ Re(Vh·conj(Ih)) of the phases,
  S1+ = 3·V1+·conj(I1+) of the fundamentals&apos; positive sequence (its modulus; P1+ and Q1+
  its parts), SU1 = √(Se1² − |S1+|²), PF = P / Se, PF1+ = P1+ / |S1+|,
  DeI = 3·Ve1·IeH, DeV = 3·VeH·Ie1, SeH = 3·VeH·IeH.
With --json: one line, {&quot;file&quot;, &quot;voltage&quot;: [VA, VB, VC], &quot;current&quot;: [IA, IB, IC],
&quot;wiring&quot;: &quot;four-wire&quot; or &quot;three-wire&quot;, &quot;orders&quot;} and each symbol: Ve Ie Ve1 Ie1 Se
Se1 SeN P P1+ Q1+ S1+ SU1 PF PF1+ DeI DeV SeH In, null where it has none.
Example, a four-wire feeder: 230 V balanced, each phase 10 A in phase with its voltage and
a third harmonic of 3 A, which the three phases add in the neutral (In = 9 A):
  quenvar --power A,B,C D,E,F feeder.mc
gives P = 6900 W, Ie = √136 = 11.6619 A, Se = 8046.71 VA and PF = 0.857493, where three
single-phase readings would add to 7203.81 VA and PF 0.957826: Se counts the neutral.
More three-phase examples, on the line:
  quenvar --eval &apos;vuf(230, 225∠-118, 235∠121)&apos;  an unbalanced supply&apos;s VUF: 2.1829 %
  quenvar --eval &apos;kfactor(D)&apos; drive.mc --orders 25  a six-pulse drive&apos;s K-factor, 8.30021
      for D = 100 A at the fundamental and 100/h A at h = 5, 7, 11, 13, ... 25;
      factork(D, 0.1, 1.7) is 1.146, BS 7821&apos;s factor K for e = 0.1 and q = 1.7
  quenvar --eval &apos;abs((0.005+0.05j*n)||(-1.25j/n))[5]&apos; --orders 7  a capacitor bank&apos;s
      resonance with the source: 12.5025 Ω at the 5th, 0.0523426 Ω at the fundamental
</source>
        <translation>
       quenvar --power VA,VB,VC IA,IB,IC DATEI.mc [--three-wire] [--json] [--orders N]
                       [--locale NAME]

Mit drei Spannungs- und drei Strombuchstaben gibt es die effektiven Drehstromgrößen der
IEEE Std 1459-2010 aus, je eine Zeile wie oben. Die Spannungen sind Leiter-Neutralleiter-
Spannungen (Vierleiter) oder mit --three-wire Leiter-Leiter-Spannungen (Vab, Vbc, Vca);
beim Dreileiter wird P gegen den künstlichen Sternpunkt genommen, und In hat keinen Wert.
Jeder Effektivwert läuft über die Ordnungen 1 bis N:
  In = Ia + Ib + Ic Ordnung für Ordnung, Ie = √((Ia² + Ib² + Ic² + In²)/3),
  Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), Vab = Va − Vb Ordnung für Ordnung;
  Dreileiter Ve = √((Vab² + Vbc² + Vca²)/9) und Ie = √((Ia² + Ib² + Ic²)/3);
  Ve1, Ie1 dasselbe der Grundschwingungen, VeH = √(Ve² − Ve1²), IeH ebenso;
  Se = 3·Ve·Ie, Se1 = 3·Ve1·Ie1, SeN = √(Se² − Se1²), P = Σ Re(Vh·conj(Ih)) der Phasen,
  S1+ = 3·V1+·conj(I1+) des Mitsystems der Grundschwingungen (sein Betrag; P1+ und Q1+
  seine Teile), SU1 = √(Se1² − |S1+|²), PF = P / Se, PF1+ = P1+ / |S1+|,
  DeI = 3·Ve1·IeH, DeV = 3·VeH·Ie1, SeH = 3·VeH·IeH.
Mit --json: eine Zeile, {&quot;file&quot;, &quot;voltage&quot;: [VA, VB, VC], &quot;current&quot;: [IA, IB, IC],
&quot;wiring&quot;: &quot;four-wire&quot; oder &quot;three-wire&quot;, &quot;orders&quot;} und jedes Symbol: Ve Ie Ve1 Ie1 Se
Se1 SeN P P1+ Q1+ S1+ SU1 PF PF1+ DeI DeV SeH In, null, wo es keinen Wert hat.
Beispiel, ein Vierleiter-Abgang: 230 V symmetrisch, je Phase 10 A in Phase mit ihrer Spannung
und eine dritte Oberschwingung von 3 A, die sich im Neutralleiter addiert (In = 9 A):
  quenvar --power A,B,C D,E,F abgang.mc
ergibt P = 6900 W, Ie = √136 = 11,6619 A, Se = 8046,71 VA und PF = 0,857493, wo drei
einphasige Messungen 7203,81 VA und PF 0,957826 ergäben: Se zählt den Neutralleiter mit.
Weitere Drehstrom-Beispiele, in der Zeile:
  quenvar --eval &apos;vuf(230, 225∠-118, 235∠121)&apos; --locale C  der Unsymmetriegrad eines
      unsymmetrischen Netzes: 2,1829 %
  quenvar --eval &apos;kfactor(D)&apos; antrieb.mc --orders 25  der K-Faktor eines sechspulsigen
      Antriebs, 8,30021 für D = 100 A bei der Grundschwingung und 100/h A bei h = 5, 7, 11,
      13, ... 25; factork(D; 0,1; 1,7) ist 1,146, der Faktor K nach BS 7821 für e = 0,1 und
      q = 1,7
  quenvar --eval &apos;abs((0.005+0.05j*n)||(-1.25j/n))[5]&apos; --orders 7 --locale C  die Resonanz
      einer Kondensatorbank mit dem Netz: 12,5025 Ω bei der 5., 0,0523426 Ω bei der
      Grundschwingung
</translation>
    </message>
    <message>
        <source>
       quenvar --check STANDARD FILE.mc (--current X | --voltage X) [--il A] [--isc A]
                    [--bus-kv KV] [--class A|B|C|D] [--lambda PF] [--watts W]
                    [--generation] [--json] [--orders N] [--locale NAME]

RUNs the sheet FILE.mc and judges the spectrum of letter X, order by order, against a
standard&apos;s harmonic limits. STANDARD is one of:
  ieee519-2014, ieee519-2022  IEEE 519 at the PCC. With --current: Tables 2 to 4, the
                    table by --bus-kv (up to 69 kV, to 161 kV, above), the row by
                    Isc/IL (--isc over --il, IL the maximum demand load current,
                    fundamental, A); --generation takes the first row whatever Isc/IL
                    is. Orders in % of IL, and TDD = sqrt(sum of Ih^2, h = 2..N) / IL.
                    Even orders: 2014 at 25 % of the band&apos;s odd limit; 2022 at 50 %
                    up to order 6 and 100 % from order 8. With --voltage: Table 1 by
                    --bus-kv, orders and THD in % of V1. Orders 2 to 50
  iec61000-3-2      equipment up to 16 A per phase, --current only, --class A, B
                    (1.5 times A), C (lighting, % of I1, needs --lambda, the circuit
                    power factor) or D (needs --watts, the input power). Orders 2 to 40,
                    in A but for class C
  en50160           the supply voltage, --voltage only: orders 2 to 25 in % of V1, THD
                    over orders 2 to 40 at most 8 %
Prints one line per order with a limit: the order, its value, its limit, the unit and
pass or FAIL; then the TDD or THD, the verdict with the table and row it used, and notes.
Orders above N are not checked: give --orders N up to the standard&apos;s highest order, or
a note says which orders were checked. With --json: one line, {&quot;file&quot;, &quot;standard&quot;,
&quot;table&quot;, &quot;letter&quot;, &quot;orders&quot;, &quot;verdict&quot; (&quot;pass&quot; or &quot;fail&quot;), &quot;total&quot; ({&quot;name&quot;,
&quot;value&quot;, &quot;limit&quot;, &quot;pass&quot;}, or null), &quot;harmonics&quot;: [{&quot;order&quot;, &quot;value&quot;, &quot;limit&quot;,
&quot;unit&quot;, &quot;pass&quot;}], &quot;notes&quot;}. Exit status: 0 pass, 3 fail, 1 the sheet or the letter
could not be evaluated, 2 the file could not be read, 64 wrong usage (a missing input
is named).
A verdict of one spectrum is a snapshot: the standards judge the 95th and 99th
percentiles of many 10-minute and 3-second values, which one spectrum does not hold.
Example, a six-pulse drive at a 480 V PCC, Isc/IL = 35 (IL 100 A), its current in A:
  quenvar --check ieee519-2022 drive.mc --current A --il 100 --isc 3500 --bus-kv 0.48
            --orders 25
with A: =92*h(1) + 1.2*h(2) + 2*h(4) + 6*h(5) + 3.2*h(7) + 2.2*h(11) + 1.5*h(13)
+ 0.8*h(17) + 0.6*h(19) + 0.45*h(23) + 0.4*h(25): TDD 7.75 % of a limit of 8 %, every
order within its limit: pass. Under ieee519-2014 order 4 (2 % against 25 % of 7 %, 1.75 %)
fails: exit status 3.
Example, a class A power supply, 1.2 A with 0.8, 0.6, 0.4, 0.25, 0.12 and 0.08 A at
orders 3 to 13:
  quenvar --check iec61000-3-2 psu.mc --current A --class A --orders 40
passes: class A allows 2.30 A at the 3rd and 1.14 A at the 5th whatever the power. As a
class D device of 250 W (--class D --watts 250) it fails from the 5th, where
1.9 mA/W allows 0.475 A.
</source>
        <translation>
       quenvar --check NORM DATEI.mc (--current X | --voltage X) [--il A] [--isc A]
                    [--bus-kv KV] [--class A|B|C|D] [--lambda PF] [--watts W]
                    [--generation] [--json] [--orders N] [--locale NAME]

Führt RUN für das Blatt DATEI.mc aus und beurteilt das Spektrum des Buchstabens X,
Ordnung für Ordnung, nach den Oberschwingungsgrenzwerten einer Norm. NORM ist eine von:
  ieee519-2014, ieee519-2022  IEEE 519 am Verknüpfungspunkt (PCC). Mit --current: die
                    Tabellen 2 bis 4, die Tabelle nach --bus-kv (bis 69 kV, bis 161 kV,
                    darüber), die Zeile nach Isc/IL (--isc durch --il, IL der größte
                    Laststrom, Grundschwingung, A); --generation nimmt die erste Zeile,
                    was auch immer Isc/IL ist. Ordnungen in % von IL, und
                    TDD = sqrt(Summe der Ih^2, h = 2..N) / IL. Gerade Ordnungen: 2014 mit
                    25 % des ungeraden Grenzwerts ihres Bereichs; 2022 mit 50 % bis
                    Ordnung 6 und 100 % ab Ordnung 8. Mit --voltage: Tabelle 1 nach
                    --bus-kv, Ordnungen und THD in % von V1. Ordnungen 2 bis 50
  iec61000-3-2      Geräte bis 16 A je Leiter, nur --current, --class A, B (1,5-mal A),
                    C (Beleuchtung, % von I1, braucht --lambda, den Leistungsfaktor der
                    Schaltung) oder D (braucht --watts, die Eingangsleistung). Ordnungen
                    2 bis 40, in A außer bei Klasse C
  en50160           die Versorgungsspannung, nur --voltage: Ordnungen 2 bis 25 in % von V1,
                    THD über die Ordnungen 2 bis 40 höchstens 8 %
Gibt eine Zeile je Ordnung mit Grenzwert aus: die Ordnung, ihren Wert, ihren Grenzwert, die
Einheit und pass oder FAIL; dann TDD oder THD, das Urteil mit der verwendeten Tabelle und
Zeile, und Hinweise. Ordnungen über N werden nicht geprüft: geben Sie --orders N bis zur
höchsten Ordnung der Norm an, sonst sagt ein Hinweis, welche Ordnungen geprüft wurden.
Mit --json: eine Zeile, {&quot;file&quot;, &quot;standard&quot;, &quot;table&quot;, &quot;letter&quot;, &quot;orders&quot;, &quot;verdict&quot;
(&quot;pass&quot; oder &quot;fail&quot;), &quot;total&quot; ({&quot;name&quot;, &quot;value&quot;, &quot;limit&quot;, &quot;pass&quot;} oder null),
&quot;harmonics&quot;: [{&quot;order&quot;, &quot;value&quot;, &quot;limit&quot;, &quot;unit&quot;, &quot;pass&quot;}], &quot;notes&quot;}. Rückgabewert:
0 erfüllt, 3 nicht erfüllt, 1 das Blatt oder der Buchstabe ließ sich nicht auswerten,
2 die Datei ließ sich nicht lesen, 64 falscher Aufruf (eine fehlende Angabe wird genannt).
Das Urteil über ein Spektrum ist eine Momentaufnahme: die Normen beurteilen die 95- und
99-%-Quantile vieler 10-Minuten- und 3-Sekunden-Werte, die ein Spektrum nicht enthält.
Beispiel, ein sechspulsiger Antrieb an einem 480-V-Verknüpfungspunkt, Isc/IL = 35
(IL 100 A), sein Strom in A:
  quenvar --check ieee519-2022 drive.mc --current A --il 100 --isc 3500 --bus-kv 0.48
            --orders 25
mit A: =92*h(1) + 1.2*h(2) + 2*h(4) + 6*h(5) + 3.2*h(7) + 2.2*h(11) + 1.5*h(13)
+ 0.8*h(17) + 0.6*h(19) + 0.45*h(23) + 0.4*h(25): TDD 7,75 % bei einem Grenzwert von 8 %,
jede Ordnung innerhalb ihres Grenzwerts: erfüllt. Nach ieee519-2014 verletzt Ordnung 4
(2 % gegen 25 % von 7 %, 1,75 %) ihren Grenzwert: Rückgabewert 3.
Beispiel, ein Netzteil der Klasse A, 1,2 A mit 0,8, 0,6, 0,4, 0,25, 0,12 und 0,08 A bei
den Ordnungen 3 bis 13:
  quenvar --check iec61000-3-2 psu.mc --current A --class A --orders 40
erfüllt: Klasse A erlaubt 2,30 A bei der 3. und 1,14 A bei der 5., unabhängig von der
Leistung. Als Gerät der Klasse D mit 250 W (--class D --watts 250) ist es ab der 5. nicht
erfüllt, wo 1,9 mA/W 0,475 A erlauben.
</translation>
    </message>
    <message>
        <source>--%1 belongs to --check.</source>
        <translation>--%1 gehört zu --check.</translation>
    </message>
    <message>
        <source>--three-wire belongs to --power.</source>
        <translation>--three-wire gehört zu --power.</translation>
    </message>
</context>
<context>
    <name>HighestOrderChoice</name>
    <message>
        <source>Highest harmonic order</source>
        <translation>Höchste Oberschwingungsordnung</translation>
    </message>
    <message>
        <source>RUN and the phasor line compute harmonic orders 0 to this, and every RMS and THD is over orders 1 to it (4: the five components of every sheet; 13 for a six-pulse rectifier&apos;s 5th, 7th, 11th and 13th; 50 as IEC 61000-4-7 measures)</source>
        <translation>RECHNEN und die Zeigerzeile rechnen die Oberschwingungsordnungen 0 bis zu dieser, und jeder Effektivwert und THD gilt über die Ordnungen 1 bis zu ihr (4: die fünf Komponenten jedes Blatts; 13 für die 5., 7., 11. und 13. eines sechspulsigen Gleichrichters; 50, wie IEC 61000-4-7 misst)</translation>
    </message>
    <message>
        <source>&amp;Highest harmonic order</source>
        <translation>&amp;Höchste Oberschwingungsordnung</translation>
    </message>
    <message>
        <source>Highest harmonic order...</source>
        <translation>Höchste Oberschwingungsordnung...</translation>
    </message>
    <message>
        <source>The open sheet&apos;s, kept with it; new sheets start with it.</source>
        <translation>Die des offenen Blatts, mit ihm gespeichert; neue Blätter beginnen mit ihr.</translation>
    </message>
</context>
<context>
    <name>ImportMeasurementDialog</name>
    <message>
        <source>Import Measurement – %1</source>
        <translation>Messung importieren – %1</translation>
    </message>
    <message>
        <source>&amp;Secondary units (the transformers&apos; low side)</source>
        <translation>&amp;Sekundärgrößen (die Unterspannungsseite der Wandler)</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Nominal frequency</source>
        <translation>&amp;Nennfrequenz</translation>
    </message>
    <message>
        <source>Window s&amp;tart</source>
        <translation>Fenster&amp;beginn</translation>
    </message>
    <message>
        <source>C&amp;ycles</source>
        <translation>&amp;Perioden</translation>
    </message>
    <message>
        <source>Highest &amp;order N</source>
        <translation>Höchste &amp;Ordnung N</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>%1 samples a second</source>
        <translation>%1 Abtastwerte je Sekunde</translation>
    </message>
    <message>
        <source>Nominal frequency</source>
        <translation>Nennfrequenz</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>none named</source>
        <translation>keine genannt</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>%1 s, %2 samples</source>
        <translation>%1 s, %2 Abtastwerte</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Written in</source>
        <translation>Geschrieben in</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>primary</source>
        <translation>primär</translation>
    </message>
    <message>
        <source>secondary</source>
        <translation>sekundär</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Letter of channel %1</source>
        <translation>Buchstabe des Kanals %1</translation>
    </message>
    <message>
        <source>Letter %1 is given to two channels.</source>
        <translation>Der Buchstabe %1 ist zwei Kanälen gegeben.</translation>
    </message>
    <message>
        <source>Choose a letter for at least one channel.</source>
        <translation>Wählen Sie für mindestens einen Kanal einen Buchstaben.</translation>
    </message>
    <message>
        <source>%1 (%2): %3 %4 at %5°</source>
        <translation>%1 (%2): %3 %4 bei %5°</translation>
    </message>
    <message>
        <source>%1 Hz estimated; %2 cycles from %3 s, %4 samples a cycle.
%5</source>
        <translation>%1 Hz geschätzt; %2 Perioden ab %3 s, %4 Abtastwerte je Periode.
%5</translation>
    </message>
    <message>
        <source>Import Measurement</source>
        <translation>Messung importieren</translation>
    </message>
    <message>
        <source>COMTRADE records (*.cfg *.CFG *.cff *.CFF)</source>
        <translation>COMTRADE-Aufzeichnungen (*.cfg *.CFG *.cff *.CFF)</translation>
    </message>
</context>
<context>
    <name>LCPanel</name>
    <message>
        <source>L in H or C in F</source>
        <translation>L in H oder C in F</translation>
    </message>
    <message>
        <source>An inductance in henry or a capacitance in farad, with an SI prefix if you like: 10m, 10 mH, 100µ, 100u, 100 µF, 4.7n</source>
        <translation>Eine Induktivität in Henry oder eine Kapazität in Farad, wahlweise mit SI-Vorsatz: 10m, 10 mH, 100µ, 100u, 100 µF, 4.7n</translation>
    </message>
    <message>
        <source>Write the reactance of the inductance L at the frequency f into b</source>
        <translation>Den Blindwiderstand der Induktivität L bei der Frequenz f in b schreiben</translation>
    </message>
    <message>
        <source>Write the reactance of the capacitance C at the frequency f into b</source>
        <translation>Den Blindwiderstand der Kapazität C bei der Frequenz f in b schreiben</translation>
    </message>
    <message>
        <source>The frequency f the reactances are computed at, in hertz</source>
        <translation>Die Frequenz f, bei der die Blindwiderstände berechnet werden, in Hertz</translation>
    </message>
    <message>
        <source>Inductive reactance</source>
        <translation>Induktiver Blindwiderstand</translation>
    </message>
    <message>
        <source>Capacitive reactance</source>
        <translation>Kapazitiver Blindwiderstand</translation>
    </message>
</context>
<context>
    <name>MainToolBar</name>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>RECHNEN</translation>
    </message>
    <message>
        <source>Evaluate the sheet, rows A to O</source>
        <translation>Das Blatt auswerten, Zeilen A bis O</translation>
    </message>
    <message>
        <source>Conjugate</source>
        <translation>Konjugieren</translation>
    </message>
    <message>
        <source>Replace the working value by its complex conjugate</source>
        <translation>Den Arbeitswert durch seinen konjugiert komplexen Wert ersetzen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quenvar - Calculator for Electrical Engineering</source>
        <translation>Quenvar - Rechner für die Elektrotechnik</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Operation</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>RECHNEN</translation>
    </message>
    <message>
        <source>Conjugate</source>
        <translation>Konjugieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>conversion to (a, b)</source>
        <translation>Umrechnung in (a, b)</translation>
    </message>
    <message>
        <source>conversion to (module, angle)</source>
        <translation>Umrechnung in (Betrag, Winkel)</translation>
    </message>
    <message>
        <source>conversion (module, cosFi)--&gt;(a, b)</source>
        <translation>Umrechnung (Betrag, cosPhi)--&gt;(a, b)</translation>
    </message>
    <message>
        <source>choice L,C-&gt;Z</source>
        <translation>Auswahl L,C-&gt;Z</translation>
    </message>
    <message>
        <source>%1 row %2</source>
        <translation>%1 Zeile %2</translation>
    </message>
    <message>
        <source>inductive reactance</source>
        <translation>induktiver Blindwiderstand</translation>
    </message>
    <message>
        <source>capacitive reactance</source>
        <translation>kapazitiver Blindwiderstand</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Values of the last RUN; %1 updates them.</source>
        <translation>Werte des letzten RECHNEN; %1 aktualisiert sie.</translation>
    </message>
    <message>
        <source>RUN (%1)</source>
        <translation>RECHNEN (%1)</translation>
    </message>
    <message>
        <source>%1 no longer exists. It has been removed from the recent sheets.</source>
        <translation>%1 existiert nicht mehr. Es wurde aus der Liste der zuletzt geöffneten Blätter entfernt.</translation>
    </message>
    <message>
        <source>%1[*] – Quenvar</source>
        <translation>%1[*] – Quenvar</translation>
    </message>
    <message>
        <source>phasor line</source>
        <translation>Zeigerzeile</translation>
    </message>
    <message>
        <source>The next RUN computes harmonic orders 0 to %1.</source>
        <translation>Das nächste RECHNEN rechnet die Oberschwingungsordnungen 0 bis %1.</translation>
    </message>
</context>
<context>
    <name>MeasurementErrorText</name>
    <message>
        <source>%1, line %2</source>
        <translation>%1, Zeile %2</translation>
    </message>
    <message>
        <source>%1, byte %2</source>
        <translation>%1, Byte %2</translation>
    </message>
    <message>
        <source>%1: expected %2, found nothing</source>
        <translation>%1: erwartet: %2, gefunden: nichts</translation>
    </message>
    <message>
        <source>%1: expected %2, found %3</source>
        <translation>%1: erwartet: %2, gefunden: %3</translation>
    </message>
</context>
<context>
    <name>MeasurementImport</name>
    <message>
        <source>%1 cycles at %2 Hz from %3 s</source>
        <translation>%1 Perioden bei %2 Hz ab %3 s</translation>
    </message>
    <message>
        <source>A measured spectrum can go into rows A to O only</source>
        <translation>Ein gemessenes Spektrum kann nur in die Zeilen A bis O</translation>
    </message>
</context>
<context>
    <name>PhasorDiagram</name>
    <message>
        <source>Order 1 (fundamental)</source>
        <translation>Ordnung 1 (Grundschwingung)</translation>
    </message>
    <message>
        <source>Order %1</source>
        <translation>Ordnung %1</translation>
    </message>
    <message>
        <source>Every letter is zero at order %1.</source>
        <translation>Bei Ordnung %1 ist jeder Buchstabe null.</translation>
    </message>
    <message>
        <source>Phasor diagram</source>
        <translation>Zeigerdiagramm</translation>
    </message>
    <message>
        <source>Quenvar, harmonic order %1</source>
        <translation>Quenvar, Oberschwingungsordnung %1</translation>
    </message>
    <message>
        <source>Not finite, not drawn: %1</source>
        <translation>Nicht endlich, nicht gezeichnet: %1</translation>
    </message>
    <message>
        <source>Every other letter is zero at order %1.</source>
        <translation>Bei Ordnung %1 sind alle anderen Buchstaben null.</translation>
    </message>
</context>
<context>
    <name>PhasorLine</name>
    <message>
        <source>&apos;)&apos; has no &apos;(&apos; before it</source>
        <translation>&apos;)&apos; hat kein &apos;(&apos; davor</translation>
    </message>
    <message>
        <source>division by zero at harmonic order %1</source>
        <translation>Division durch null bei der Ordnung %1</translation>
    </message>
    <message>
        <source>an angle is a real number of degrees</source>
        <translation>ein Winkel ist eine reelle Zahl in Grad</translation>
    </message>
    <message>
        <source>an exponent is a real number</source>
        <translation>ein Exponent ist eine reelle Zahl</translation>
    </message>
    <message>
        <source>&apos;[&apos; has no &apos;]&apos; after it</source>
        <translation>&apos;[&apos; hat kein &apos;]&apos; danach</translation>
    </message>
    <message>
        <source>a number, a letter or &apos;(&apos; is missing</source>
        <translation>es fehlt eine Zahl, ein Buchstabe oder &apos;(&apos;</translation>
    </message>
    <message>
        <source>&apos;(&apos; has no &apos;)&apos; after it</source>
        <translation>&apos;(&apos; hat kein &apos;)&apos; danach</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a letter of the sheet</source>
        <translation>&apos;%1&apos; ist kein Buchstabe des Blatts</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a name the line knows</source>
        <translation>&apos;%1&apos; ist kein Name, den die Zeile kennt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs its argument in parentheses</source>
        <translation>&apos;%1&apos; braucht sein Argument in Klammern</translation>
    </message>
    <message>
        <source>the fundamental is zero: THD has no value</source>
        <translation>die Grundschwingung ist null: der THD hat keinen Wert</translation>
    </message>
    <message>
        <source>the exponent of the number has no digits</source>
        <translation>der Exponent der Zahl hat keine Ziffern</translation>
    </message>
    <message>
        <source>the number is too large</source>
        <translation>die Zahl ist zu groß</translation>
    </message>
    <message>
        <source>At %1: %2</source>
        <translation>An Stelle %1: %2</translation>
    </message>
    <message>
        <source>the line nests deeper than %1 levels</source>
        <translation>die Zeile schachtelt tiefer als %1 Ebenen</translation>
    </message>
    <message>
        <source>&apos;.&apos; cannot stand here: numbers are written with a decimal comma, as 1,5</source>
        <translation>&apos;.&apos; kann hier nicht stehen: Zahlen werden mit Dezimalkomma geschrieben, wie 1,5</translation>
    </message>
    <message>
        <source>%1 cannot stand here</source>
        <translation>%1 kann hier nicht stehen</translation>
    </message>
    <message>
        <source>the result of &apos;%1&apos; is too large to hold</source>
        <translation>das Ergebnis von &apos;%1&apos; ist zu groß</translation>
    </message>
    <message>
        <source>&apos;%1^&apos; can be read two ways: write (%1)^ or %2*pi^</source>
        <translation>&apos;%1^&apos; lässt sich zweifach lesen: schreiben Sie (%1)^ oder %2*pi^</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a finite number since the last RUN</source>
        <translation>&apos;%1&apos; ist seit dem letzten RECHNEN keine endliche Zahl</translation>
    </message>
    <message>
        <source>the number is too small to hold</source>
        <translation>die Zahl ist zu klein</translation>
    </message>
    <message>
        <source>&apos;%1&apos; joins a number to a name: write %2*%3 for a product, or %2 alone (the line reads no units)</source>
        <translation>&apos;%1&apos; verbindet eine Zahl mit einem Namen: schreiben Sie %2*%3 für ein Produkt oder %2 allein (die Zeile liest keine Einheiten)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes a voltage and a current: %1(V%2 I)</source>
        <translation>&apos;%1&apos; nimmt eine Spannung und einen Strom: %1(U%2 I)</translation>
    </message>
    <message>
        <source>h(k) takes a whole number k from 0 to %1</source>
        <translation>h(k) nimmt eine ganze Zahl k von 0 bis %1</translation>
    </message>
    <message>
        <source>the apparent power is zero: pf has no value</source>
        <translation>die Scheinleistung ist null: pf hat keinen Wert</translation>
    </message>
    <message>
        <source>a fundamental is zero: pf1 has no value</source>
        <translation>eine Grundschwingung ist null: pf1 hat keinen Wert</translation>
    </message>
    <message>
        <source>A calculation over the sheet&apos;s letters A to O (their values from the last RUN), a (1∠120°), n, h(k) (1 at order k only), pi and j, with + - * / ^ and || for impedances in parallel (weaker than * and /, stronger than + and -), polar values M∠T° or M@T, SI prefixes p n u µ m k right after a number (2pi is 2π), the functions %2, %3 of a voltage and a current, and X[k], component k; a value without a letter, n, a or h is a phasor at the fundamental. At most %1 levels deep. Example: 230*conj(8∠-36.87°)</source>
        <translation>Eine Rechnung mit den Buchstaben A bis O des Blatts (ihren Werten aus dem letzten RECHNEN), a (1∠120°), n, h(k) (1 nur bei der Ordnung k), pi und j, mit + - * / ^ und || für parallele Impedanzen (schwächer als * und /, stärker als + und -), Polarwerten M∠T° oder M@T, den SI-Vorsätzen p n u µ m k direkt nach einer Zahl (2pi ist 2π), den Funktionen %2, %3 einer Spannung und eines Stroms und X[k], der Komponente k; ein Wert ohne Buchstaben, n, a oder h ist ein Zeiger bei der Grundschwingung. Höchstens %1 Ebenen tief. Beispiel: 230*conj(8∠-36,87°)</translation>
    </message>
    <message>
        <source>a component is chosen by a whole number from 0 to %1</source>
        <translation>eine Komponente wird mit einer ganzen Zahl von 0 bis %1 gewählt</translation>
    </message>
    <message>
        <source>The functions of the phasor line:</source>
        <translation>Die Funktionen der Zeigerzeile:</translation>
    </message>
    <message>
        <source>the conjugate</source>
        <translation>die Konjugierte</translation>
    </message>
    <message>
        <source>the real part</source>
        <translation>der Realteil</translation>
    </message>
    <message>
        <source>the imaginary part</source>
        <translation>der Imaginärteil</translation>
    </message>
    <message>
        <source>the modulus</source>
        <translation>der Betrag</translation>
    </message>
    <message>
        <source>the angle in degrees, 0 to 360</source>
        <translation>der Winkel in Grad, 0 bis 360</translation>
    </message>
    <message>
        <source>the square root (principal branch)</source>
        <translation>die Quadratwurzel (Hauptzweig)</translation>
    </message>
    <message>
        <source>the RMS value over orders 1 to N</source>
        <translation>der Effektivwert über die Ordnungen 1 bis N</translation>
    </message>
    <message>
        <source>the total harmonic distortion, in % of the fundamental</source>
        <translation>der Gesamtklirrfaktor (THD), in % der Grundschwingung</translation>
    </message>
    <message>
        <source>the peak value of the waveform</source>
        <translation>der Scheitelwert der Kurvenform</translation>
    </message>
    <message>
        <source>1 at harmonic order k, 0 at every other order</source>
        <translation>1 bei der Ordnung k, 0 bei jeder anderen</translation>
    </message>
    <message>
        <source>the active power P</source>
        <translation>die Wirkleistung P</translation>
    </message>
    <message>
        <source>the fundamental reactive power Q1</source>
        <translation>die Grundschwingungs-Blindleistung Q1</translation>
    </message>
    <message>
        <source>the apparent power S</source>
        <translation>die Scheinleistung S</translation>
    </message>
    <message>
        <source>the power factor P / S</source>
        <translation>der Leistungsfaktor P / S</translation>
    </message>
    <message>
        <source>the displacement factor P1 / S1</source>
        <translation>der Verschiebungsfaktor P1 / S1</translation>
    </message>
    <message>
        <source>division by zero: the divisor is zero at every order</source>
        <translation>Division durch null: der Divisor ist bei jeder Ordnung null</translation>
    </message>
    <message>
        <source>IL is zero: tdd has no value</source>
        <translation>IL ist null: tdd hat keinen Wert</translation>
    </message>
    <message>
        <source>the total demand distortion of IEEE 519, in % of IL, orders 2 to N</source>
        <translation>die Gesamtbedarfsverzerrung (TDD) nach IEEE 519, in % von IL, Ordnungen 2 bis N</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes a current and IL: %1(I%2 IL)</source>
        <translation>&apos;%1&apos; nimmt einen Strom und IL: %1(I%2 IL)</translation>
    </message>
    <message>
        <source>h(%1) is above the sheet&apos;s highest harmonic order, %2: raise it to %1 with View &gt; Highest harmonic order, or --orders %1</source>
        <translation>h(%1) liegt über der höchsten Oberschwingungsordnung des Blatts, %2: Erhöhen Sie sie mit Ansicht &gt; Höchste Oberschwingungsordnung auf %1 oder mit --orders %1</translation>
    </message>
    <message>
        <source>the zero sequence (A + B + C)/3, order by order</source>
        <translation>das Nullsystem (A + B + C)/3, Ordnung für Ordnung</translation>
    </message>
    <message>
        <source>the positive sequence (A + a·B + a²·C)/3, order by order</source>
        <translation>das Mitsystem (A + a·B + a²·C)/3, Ordnung für Ordnung</translation>
    </message>
    <message>
        <source>the negative sequence (A + a²·B + a·C)/3, order by order</source>
        <translation>das Gegensystem (A + a²·B + a·C)/3, Ordnung für Ordnung</translation>
    </message>
    <message>
        <source>the voltage unbalance factor |V2| / |V1| in %</source>
        <translation>der Spannungs-Unsymmetriegrad |U2| / |U1| in %</translation>
    </message>
    <message>
        <source>UL 1561&apos;s K-factor, Σ Ih²·h² / Σ Ih²</source>
        <translation>der K-Faktor nach UL 1561, Σ Ih²·h² / Σ Ih²</translation>
    </message>
    <message>
        <source>IEEE C57.110&apos;s F_HL-STR, Σ Ih²·h^0.8 / Σ Ih²</source>
        <translation>F_HL-STR nach IEEE C57.110, Σ Ih²·h^0,8 / Σ Ih²</translation>
    </message>
    <message>
        <source>BS 7821&apos;s factor K of a transformer (eddy-loss ratio e, exponent q)</source>
        <translation>der Faktor K eines Transformators nach BS 7821 (Wirbelstromverlust-Verhältnis e, Exponent q)</translation>
    </message>
    <message>
        <source>factork takes the eddy-loss ratio e, 0 or more, and the exponent q as real numbers</source>
        <translation>factork nimmt das Wirbelstromverlust-Verhältnis e, 0 oder mehr, und den Exponenten q als reelle Zahlen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes the three phases: %1(A%2 B%2 C)</source>
        <translation>&apos;%1&apos; nimmt die drei Phasen: %1(A%2 B%2 C)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes a current, e and q: %1(I%2 e%2 q)</source>
        <translation>&apos;%1&apos; nimmt einen Strom, e und q: %1(I%2 e%2 q)</translation>
    </message>
    <message>
        <source>the positive sequence is zero: vuf has no value</source>
        <translation>das Mitsystem ist null: vuf hat keinen Wert</translation>
    </message>
    <message>
        <source>the current is zero: kfactor has no value</source>
        <translation>der Strom ist null: kfactor hat keinen Wert</translation>
    </message>
    <message>
        <source>the current is zero: fhlstr has no value</source>
        <translation>der Strom ist null: fhlstr hat keinen Wert</translation>
    </message>
    <message>
        <source>the fundamental is zero: factork has no value</source>
        <translation>die Grundschwingung ist null: factork hat keinen Wert</translation>
    </message>
    <message>
        <source>the logarithm of 0 has no value</source>
        <translation>der Logarithmus von 0 hat keinen Wert</translation>
    </message>
    <message>
        <source>the logarithm of 0 has no value, at harmonic order %1</source>
        <translation>der Logarithmus von 0 hat keinen Wert, bei der Ordnung %1</translation>
    </message>
    <message>
        <source>the sine of X degrees</source>
        <translation>der Sinus von X Grad</translation>
    </message>
    <message>
        <source>the cosine of X degrees</source>
        <translation>der Kosinus von X Grad</translation>
    </message>
    <message>
        <source>the tangent of X degrees</source>
        <translation>der Tangens von X Grad</translation>
    </message>
    <message>
        <source>the angle in degrees whose sine is X (principal branch)</source>
        <translation>der Winkel in Grad, dessen Sinus X ist (Hauptzweig)</translation>
    </message>
    <message>
        <source>the angle in degrees whose cosine is X (principal branch)</source>
        <translation>der Winkel in Grad, dessen Kosinus X ist (Hauptzweig)</translation>
    </message>
    <message>
        <source>the angle in degrees whose tangent is X (principal branch)</source>
        <translation>der Winkel in Grad, dessen Tangens X ist (Hauptzweig)</translation>
    </message>
    <message>
        <source>e to the power X</source>
        <translation>e hoch X</translation>
    </message>
    <message>
        <source>the natural logarithm (principal branch)</source>
        <translation>der natürliche Logarithmus (Hauptzweig)</translation>
    </message>
    <message>
        <source>the logarithm to base 10 (principal branch)</source>
        <translation>der Logarithmus zur Basis 10 (Hauptzweig)</translation>
    </message>
</context>
<context>
    <name>PhasorPanel</name>
    <message>
        <source>Save image...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <source>Or&amp;der</source>
        <translation>Ord&amp;nung</translation>
    </message>
    <message>
        <source>Right-click to choose the letters drawn</source>
        <translation>Rechtsklick wählt die gezeichneten Buchstaben</translation>
    </message>
    <message>
        <source>Every letter</source>
        <translation>Alle Buchstaben</translation>
    </message>
    <message>
        <source>Saves the phasor diagram as a PNG or SVG image</source>
        <translation>Speichert das Zeigerdiagramm als PNG- oder SVG-Bild</translation>
    </message>
    <message>
        <source>Phasor diagram, harmonic order %1</source>
        <translation>Zeigerdiagramm, Ordnung %1</translation>
    </message>
    <message>
        <source>No arrows: every letter is zero at this order</source>
        <translation>Keine Zeiger: Jeder Buchstabe ist bei dieser Ordnung null</translation>
    </message>
    <message>
        <source>Arrows of the letters %1</source>
        <translation>Zeiger der Buchstaben %1</translation>
    </message>
    <message>
        <source>Letter %1</source>
        <translation>Buchstabe %1</translation>
    </message>
    <message>
        <source>The letters drawn</source>
        <translation>Die gezeichneten Buchstaben</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Letters: %1</source>
        <translation>Buchstaben: %1</translation>
    </message>
    <message>
        <source>Letters drawn: %1</source>
        <translation>Gezeichnete Buchstaben: %1</translation>
    </message>
    <message>
        <source>Sequence components of the three-phase set</source>
        <translation>Symmetrische Komponenten des Drehstromsystems</translation>
    </message>
    <message>
        <source>The Power panel&apos;s three-phase voltages or currents, as its Sequences tab shows them</source>
        <translation>Die Drehstrom-Spannungen oder -Ströme des Leistungsfelds, wie sein Reiter „Symmetrische Komponenten“ sie zeigt</translation>
    </message>
</context>
<context>
    <name>PowerPanel</name>
    <message>
        <source>Volta&amp;ge</source>
        <translation>Spannun&amp;g</translation>
    </message>
    <message>
        <source>C&amp;urrent</source>
        <translation>S&amp;trom</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Single-phase</source>
        <translation>Einphasig</translation>
    </message>
    <message>
        <source>Three-phase</source>
        <translation>Drehstrom</translation>
    </message>
    <message>
        <source>Phases</source>
        <translation>Phasen</translation>
    </message>
    <message>
        <source>%1: one value at every order, a source at every harmonic</source>
        <translation>%1: ein Wert bei jeder Ordnung, eine Quelle bei jeder Oberschwingung</translation>
    </message>
</context>
<context>
    <name>PowerReport</name>
    <message>
        <source>Active power</source>
        <translation>Wirkleistung</translation>
    </message>
    <message>
        <source>P = Σ Re(Vh·conj(Ih)), h = 1 to %1</source>
        <translation>P = Σ Re(Vh·conj(Ih)), h = 1 bis %1</translation>
    </message>
    <message>
        <source>Fundamental active power</source>
        <translation>Grundschwingungs-Wirkleistung</translation>
    </message>
    <message>
        <source>P1 = Re(V1·conj(I1))</source>
        <translation>P1 = Re(V1·conj(I1))</translation>
    </message>
    <message>
        <source>Harmonic active power</source>
        <translation>Oberschwingungs-Wirkleistung</translation>
    </message>
    <message>
        <source>PH = P − P1</source>
        <translation>PH = P − P1</translation>
    </message>
    <message>
        <source>Fundamental reactive power</source>
        <translation>Grundschwingungs-Blindleistung</translation>
    </message>
    <message>
        <source>Q1 = Im(V1·conj(I1))</source>
        <translation>Q1 = Im(V1·conj(I1))</translation>
    </message>
    <message>
        <source>Apparent power</source>
        <translation>Scheinleistung</translation>
    </message>
    <message>
        <source>S = V·I, the RMS values over orders 1 to %1</source>
        <translation>S = V·I, die Effektivwerte über die Ordnungen 1 bis %1</translation>
    </message>
    <message>
        <source>Fundamental apparent power</source>
        <translation>Grundschwingungs-Scheinleistung</translation>
    </message>
    <message>
        <source>S1 = |V1|·|I1|</source>
        <translation>S1 = |V1|·|I1|</translation>
    </message>
    <message>
        <source>Non-fundamental apparent power</source>
        <translation>Nicht-Grundschwingungs-Scheinleistung</translation>
    </message>
    <message>
        <source>SN = √(S² − S1²)</source>
        <translation>SN = √(S² − S1²)</translation>
    </message>
    <message>
        <source>Current distortion power</source>
        <translation>Stromverzerrungsleistung</translation>
    </message>
    <message>
        <source>DI = |V1|·IH</source>
        <translation>DI = |V1|·IH</translation>
    </message>
    <message>
        <source>Voltage distortion power</source>
        <translation>Spannungsverzerrungsleistung</translation>
    </message>
    <message>
        <source>DV = VH·|I1|</source>
        <translation>DV = VH·|I1|</translation>
    </message>
    <message>
        <source>Harmonic apparent power</source>
        <translation>Oberschwingungs-Scheinleistung</translation>
    </message>
    <message>
        <source>SH = VH·IH</source>
        <translation>SH = VH·IH</translation>
    </message>
    <message>
        <source>True power factor</source>
        <translation>Leistungsfaktor</translation>
    </message>
    <message>
        <source>PF = P / S; none when S is 0</source>
        <translation>PF = P / S; keiner, wenn S 0 ist</translation>
    </message>
    <message>
        <source>Displacement power factor</source>
        <translation>Verschiebungsfaktor</translation>
    </message>
    <message>
        <source>PF1 = P1 / S1; none when a fundamental is 0</source>
        <translation>PF1 = P1 / S1; keiner, wenn eine Grundschwingung 0 ist</translation>
    </message>
    <message>
        <source>Harmonic voltage</source>
        <translation>Oberschwingungsspannung</translation>
    </message>
    <message>
        <source>VH = √(V² − |V1|²), orders 2 to %1</source>
        <translation>VH = √(V² − |V1|²), Ordnungen 2 bis %1</translation>
    </message>
    <message>
        <source>Harmonic current</source>
        <translation>Oberschwingungsstrom</translation>
    </message>
    <message>
        <source>IH = √(I² − |I1|²), orders 2 to %1</source>
        <translation>IH = √(I² − |I1|²), Ordnungen 2 bis %1</translation>
    </message>
    <message>
        <source>THD of the voltage</source>
        <translation>THD der Spannung</translation>
    </message>
    <message>
        <source>THDV = VH / |V1| · 100 %; none when V1 is 0</source>
        <translation>THDV = VH / |V1| · 100 %; keiner, wenn V1 0 ist</translation>
    </message>
    <message>
        <source>THD of the current</source>
        <translation>THD des Stroms</translation>
    </message>
    <message>
        <source>THDI = IH / |I1| · 100 %; none when I1 is 0</source>
        <translation>THDI = IH / |I1| · 100 %; keiner, wenn I1 0 ist</translation>
    </message>
    <message>
        <source>Effective voltage</source>
        <translation>Effektive Spannung</translation>
    </message>
    <message>
        <source>Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), h = 1 to %1</source>
        <translation>Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), h = 1 bis %1</translation>
    </message>
    <message>
        <source>Ve = √((Vab² + Vbc² + Vca²)/9), h = 1 to %1</source>
        <translation>Ve = √((Vab² + Vbc² + Vca²)/9), h = 1 bis %1</translation>
    </message>
    <message>
        <source>Effective current</source>
        <translation>Effektiver Strom</translation>
    </message>
    <message>
        <source>Ie = √((Ia² + Ib² + Ic² + In²)/3), h = 1 to %1</source>
        <translation>Ie = √((Ia² + Ib² + Ic² + In²)/3), h = 1 bis %1</translation>
    </message>
    <message>
        <source>Ie = √((Ia² + Ib² + Ic²)/3), h = 1 to %1</source>
        <translation>Ie = √((Ia² + Ib² + Ic²)/3), h = 1 bis %1</translation>
    </message>
    <message>
        <source>Fundamental effective voltage</source>
        <translation>Effektive Grundschwingungsspannung</translation>
    </message>
    <message>
        <source>Ve1: Ve of the fundamentals</source>
        <translation>Ve1: Ve der Grundschwingungen</translation>
    </message>
    <message>
        <source>Fundamental effective current</source>
        <translation>Effektiver Grundschwingungsstrom</translation>
    </message>
    <message>
        <source>Ie1: Ie of the fundamentals</source>
        <translation>Ie1: Ie der Grundschwingungen</translation>
    </message>
    <message>
        <source>Effective apparent power</source>
        <translation>Effektive Scheinleistung</translation>
    </message>
    <message>
        <source>Se = 3·Ve·Ie</source>
        <translation>Se = 3·Ve·Ie</translation>
    </message>
    <message>
        <source>Fundamental effective apparent power</source>
        <translation>Effektive Grundschwingungs-Scheinleistung</translation>
    </message>
    <message>
        <source>Se1 = 3·Ve1·Ie1</source>
        <translation>Se1 = 3·Ve1·Ie1</translation>
    </message>
    <message>
        <source>Non-fundamental effective apparent power</source>
        <translation>Effektive Nicht-Grundschwingungs-Scheinleistung</translation>
    </message>
    <message>
        <source>SeN = √(Se² − Se1²)</source>
        <translation>SeN = √(Se² − Se1²)</translation>
    </message>
    <message>
        <source>P = Σ Re(Vh·conj(Ih)) of the three phases, h = 1 to %1</source>
        <translation>P = Σ Re(Vh·conj(Ih)) der drei Phasen, h = 1 bis %1</translation>
    </message>
    <message>
        <source>P = Σ Re(Vh·conj(Ih)) of the three phases, h = 1 to %1, V to the artificial star point</source>
        <translation>P = Σ Re(Vh·conj(Ih)) der drei Phasen, h = 1 bis %1, V gegen den künstlichen Sternpunkt</translation>
    </message>
    <message>
        <source>Positive-sequence active power</source>
        <translation>Mitsystem-Wirkleistung</translation>
    </message>
    <message>
        <source>P1+ = Re(S1+)</source>
        <translation>P1+ = Re(S1+)</translation>
    </message>
    <message>
        <source>Positive-sequence reactive power</source>
        <translation>Mitsystem-Blindleistung</translation>
    </message>
    <message>
        <source>Q1+ = Im(S1+)</source>
        <translation>Q1+ = Im(S1+)</translation>
    </message>
    <message>
        <source>Positive-sequence apparent power</source>
        <translation>Mitsystem-Scheinleistung</translation>
    </message>
    <message>
        <source>S1+ = 3·V1+·conj(I1+), the fundamentals</source>
        <translation>S1+ = 3·V1+·conj(I1+), die Grundschwingungen</translation>
    </message>
    <message>
        <source>Fundamental unbalance power</source>
        <translation>Grundschwingungs-Unsymmetrieleistung</translation>
    </message>
    <message>
        <source>SU1 = √(Se1² − |S1+|²)</source>
        <translation>SU1 = √(Se1² − |S1+|²)</translation>
    </message>
    <message>
        <source>Power factor</source>
        <translation>Leistungsfaktor</translation>
    </message>
    <message>
        <source>PF = P / Se; none when Se is 0</source>
        <translation>PF = P / Se; keiner, wenn Se 0 ist</translation>
    </message>
    <message>
        <source>Positive-sequence power factor</source>
        <translation>Mitsystem-Leistungsfaktor</translation>
    </message>
    <message>
        <source>PF1+ = P1+ / |S1+|; none when S1+ is 0</source>
        <translation>PF1+ = P1+ / |S1+|; keiner, wenn S1+ 0 ist</translation>
    </message>
    <message>
        <source>DeI = 3·Ve1·IeH</source>
        <translation>DeI = 3·Ve1·IeH</translation>
    </message>
    <message>
        <source>DeV = 3·VeH·Ie1</source>
        <translation>DeV = 3·VeH·Ie1</translation>
    </message>
    <message>
        <source>SeH = 3·VeH·IeH</source>
        <translation>SeH = 3·VeH·IeH</translation>
    </message>
    <message>
        <source>Neutral current</source>
        <translation>Neutralleiterstrom</translation>
    </message>
    <message>
        <source>In: RMS of Ia + Ib + Ic, h = 1 to %1</source>
        <translation>In: Effektivwert von Ia + Ib + Ic, h = 1 bis %1</translation>
    </message>
    <message>
        <source>In: none, three-wire</source>
        <translation>In: keiner, Dreileiter</translation>
    </message>
    <message>
        <source>four-wire</source>
        <translation>Vierleiter</translation>
    </message>
    <message>
        <source>three-wire</source>
        <translation>Dreileiter</translation>
    </message>
    <message>
        <source>%1 holds one value at every order 1 to %2: as the voltage it is a source of that value at every harmonic. For a fundamental only, write its row as &quot;=230*h(1)&quot;.</source>
        <translation>%1 hat bei jeder Ordnung 1 bis %2 denselben Wert: als Spannung ist es eine Quelle dieses Werts bei jeder Oberschwingung. Für eine Grundschwingung allein schreiben Sie seine Zeile als „=230*h(1)“.</translation>
    </message>
    <message>
        <source>%1 holds one value at every order 1 to %2: as the current it is a source of that value at every harmonic. For a fundamental only, write its row as &quot;=10*h(1)&quot;.</source>
        <translation>%1 hat bei jeder Ordnung 1 bis %2 denselben Wert: als Strom ist es eine Quelle dieses Werts bei jeder Oberschwingung. Für eine Grundschwingung allein schreiben Sie seine Zeile als „=10*h(1)“.</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordnung</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>Mitsystem</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Gegensystem</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Nullsystem</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Neutral (%1)</source>
        <translation>Neutralleiter (%1)</translation>
    </message>
</context>
<context>
    <name>QtDesktopServices</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There is no window to print.</source>
        <translation>Es gibt kein Fenster zum Drucken.</translation>
    </message>
    <message>
        <source>Printing is not possible: its library %1 cannot be loaded: %2</source>
        <translation>Drucken ist nicht möglich: die Druckbibliothek %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>No printer is available.</source>
        <translation>Kein Drucker verfügbar.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>RecentMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Liste leeren</translation>
    </message>
</context>
<context>
    <name>RecoverySheet</name>
    <message>
        <source>Restore the unsaved changes to an unnamed sheet from %1?</source>
        <translation>Die ungespeicherten Änderungen an einem unbenannten Blatt vom %1 wiederherstellen?</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created: %2</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Nothing can be written in the folder &quot;%1&quot;: %2</source>
        <translation>In den Ordner „%1“ kann nichts geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot lock &quot;%1&quot; in the folder &quot;%2&quot;.</source>
        <translation>„%1“ im Ordner „%2“ kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Unsaved changes are not protected against a crash. %1</source>
        <translation>Ungespeicherte Änderungen sind nicht gegen einen Absturz geschützt. %1</translation>
    </message>
    <message>
        <source>Restore the unsaved changes to &quot;%1&quot; from %2?</source>
        <translation>Die ungespeicherten Änderungen an „%1“ vom %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the unsaved changes to an unnamed sheet from %1 in a new window? &quot;%2&quot;, which you opened, stays in this window as it is.</source>
        <translation>Die ungespeicherten Änderungen an einem unbenannten Blatt vom %1 in einem neuen Fenster wiederherstellen? „%2“, das Sie geöffnet haben, bleibt in diesem Fenster, wie es ist.</translation>
    </message>
    <message>
        <source>Restore the unsaved changes to &quot;%1&quot; from %2 in a new window? &quot;%3&quot;, which you opened, stays in this window as it is.</source>
        <translation>Die ungespeicherten Änderungen an „%1“ vom %2 in einem neuen Fenster wiederherstellen? „%3“, das Sie geöffnet haben, bleibt in diesem Fenster, wie es ist.</translation>
    </message>
</context>
<context>
    <name>RelationshipReading</name>
    <message>
        <source>… and 1 more pair skipped</source>
        <translation>… und 1 weiteres Paar übersprungen</translation>
    </message>
    <message>
        <source>… and %1 more pairs skipped</source>
        <translation>… und %1 weitere Paare übersprungen</translation>
    </message>
    <message>
        <source>%1 at the end is never read</source>
        <translation>%1 am Ende wird nie gelesen</translation>
    </message>
    <message>
        <source>%1 is this row: its value is the one of the previous RUN</source>
        <translation>%1 ist diese Zeile: Ihr Wert ist der des vorigen RECHNEN</translation>
    </message>
    <message>
        <source>%1 is row %2, further down: its value is the one of the previous RUN</source>
        <translation>%1 ist Zeile %2 weiter unten: Ihr Wert ist der des vorigen RECHNEN</translation>
    </message>
    <message>
        <source>Empty: the value is zero</source>
        <translation>Leer: Der Wert ist null</translation>
    </message>
    <message>
        <source>%1 is no operand letter: the value starts from zero</source>
        <translation>%1 ist kein Operandenbuchstabe: Der Wert beginnt bei null</translation>
    </message>
    <message>
        <source>%1: %2 is read as one more number</source>
        <translation>%1: %2 wird als weitere Zahl gelesen</translation>
    </message>
    <message>
        <source>a blank is no operator</source>
        <translation>ein Leerzeichen ist kein Operator</translation>
    </message>
    <message>
        <source>%1 is no operator</source>
        <translation>%1 ist kein Operator</translation>
    </message>
    <message>
        <source>%1 skipped: %2</source>
        <translation>%1 übersprungen: %2</translation>
    </message>
    <message>
        <source>a formula that does not start with n must be a plain number</source>
        <translation>eine Formel, die nicht mit n beginnt, muss eine einfache Zahl sein</translation>
    </message>
    <message>
        <source>%1 is no operand letter (the only one here is n)</source>
        <translation>%1 ist kein Operandenbuchstabe (der einzige hier ist n)</translation>
    </message>
    <message>
        <source>%1 is no operand letter (operand letters are A to O, a and n)</source>
        <translation>%1 ist kein Operandenbuchstabe (Operandenbuchstaben sind A bis O, a und n)</translation>
    </message>
    <message>
        <source>a number must stand alone from the third character on</source>
        <translation>eine Zahl muss ab dem dritten Zeichen allein stehen</translation>
    </message>
    <message>
        <source>a number is an optional sign, digits, at most one %1 and an optional exponent</source>
        <translation>eine Zahl besteht aus einem optionalen Vorzeichen, Ziffern, höchstens einem %1 und einem optionalen Exponenten</translation>
    </message>
    <message>
        <source>%1 in %2 stands in an operator place</source>
        <translation>%1 in %2 steht an einer Operatorstelle</translation>
    </message>
    <message>
        <source>Read as: %1</source>
        <translation>Gelesen als: %1</translation>
    </message>
    <message>
        <source>%1 is read as %2: a blank stands before &apos;=&apos;</source>
        <translation>%1 wird als %2 gelesen: vor „=“ steht ein Leerzeichen</translation>
    </message>
</context>
<context>
    <name>ReportColumns</name>
    <message>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>Relationship</source>
        <translation>Beziehung</translation>
    </message>
    <message>
        <source>Relationship or values</source>
        <translation>Beziehung oder Werte</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>Formel</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>%1 — page %2 of %3</source>
        <translation>%1 — Seite %2 von %3</translation>
    </message>
</context>
<context>
    <name>ResultDocks</name>
    <message>
        <source>Harmonics</source>
        <translation>Oberschwingungen</translation>
    </message>
    <message>
        <source>Phasor diagram</source>
        <translation>Zeigerdiagramm</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Waveform and spectrum</source>
        <translation>Kurvenform und Spektrum</translation>
    </message>
    <message>
        <source>Power letters</source>
        <translation>Buchstaben der Leistung</translation>
    </message>
    <message>
        <source>waveform letters</source>
        <translation>Buchstaben der Kurvenform</translation>
    </message>
    <message>
        <source>Compliance</source>
        <translation>Normprüfung</translation>
    </message>
    <message>
        <source>compliance check</source>
        <translation>Normprüfung</translation>
    </message>
    <message>
        <source>Three-phase letters</source>
        <translation>Drehstrombuchstaben</translation>
    </message>
    <message>
        <source>diagram letters</source>
        <translation>Buchstaben des Diagramms</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Cannot save &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Das ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Das ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Its folder is read-only, so it cannot be replaced safely.</source>
        <translation>Ihr Ordner ist schreibgeschützt, daher kann sie nicht sicher ersetzt werden.</translation>
    </message>
</context>
<context>
    <name>SessionGuard</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellung</translation>
    </message>
</context>
<context>
    <name>SheetAsTable</name>
    <message>
        <source>%1, orders 1 to %2</source>
        <translation>%1, Ordnungen 1 bis %2</translation>
    </message>
</context>
<context>
    <name>SheetFile</name>
    <message>
        <source>Cannot open</source>
        <translation>Fehler beim Öffnen von</translation>
    </message>
    <message>
        <source>The file is larger than 16 MiB.</source>
        <translation>Die Datei ist größer als 16 MiB.</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Fehler beim Lesen von</translation>
    </message>
    <message>
        <source>The file has more than %1 lines.</source>
        <translation>Die Datei hat mehr als %1 Zeilen.</translation>
    </message>
    <message>
        <source>With CR LF line ends, as it is saved, it is larger than 16 MiB.</source>
        <translation>Mit CR-LF-Zeilenenden, wie sie gespeichert wird, ist sie größer als 16 MiB.</translation>
    </message>
    <message>
        <source>There is not enough memory to open it.</source>
        <translation>Es ist nicht genug Speicher frei, um sie zu öffnen.</translation>
    </message>
    <message>
        <source>The sheet has more than %1 lines.</source>
        <translation>Das Blatt hat mehr als %1 Zeilen.</translation>
    </message>
    <message>
        <source>The sheet is larger than 16 MiB.</source>
        <translation>Das Blatt ist größer als 16 MiB.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Das ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>%1 holds a line break, which a sheet file cannot store.</source>
        <translation>%1 enthält einen Zeilenumbruch, den eine Blattdatei nicht speichern kann.</translation>
    </message>
    <message>
        <source>%1 holds a character that a sheet file cannot store.</source>
        <translation>%1 enthält ein Zeichen, das eine Blattdatei nicht speichern kann.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Das ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The file cannot keep the sheet&apos;s own settings (its highest harmonic order, the letters its views show): its fourth line holds other text, which is kept as it was.</source>
        <translation>Die Datei kann die eigenen Einstellungen des Blatts (seine höchste Oberschwingungsordnung, die Buchstaben seiner Ansichten) nicht aufnehmen: Ihre vierte Zeile enthält anderen Text, der unverändert bleibt.</translation>
    </message>
</context>
<context>
    <name>SheetHistory</name>
    <message>
        <source>typing in working value a</source>
        <translation>Eingabe in den Arbeitswert a</translation>
    </message>
    <message>
        <source>typing in working value b</source>
        <translation>Eingabe in den Arbeitswert b</translation>
    </message>
    <message>
        <source>typing in the toolbar line</source>
        <translation>Eingabe in die Zeile der Werkzeugleiste</translation>
    </message>
    <message>
        <source>typing in the L,C value</source>
        <translation>Eingabe in den L,C-Wert</translation>
    </message>
    <message>
        <source>typing in row %1 relationship</source>
        <translation>Eingabe in Zeile %1, Beziehung</translation>
    </message>
    <message>
        <source>typing in row %1 real part</source>
        <translation>Eingabe in Zeile %1, Realteil</translation>
    </message>
    <message>
        <source>typing in row %1 imaginary part</source>
        <translation>Eingabe in Zeile %1, Imaginärteil</translation>
    </message>
    <message>
        <source>typing in row %1 comment</source>
        <translation>Eingabe in Zeile %1, Kommentar</translation>
    </message>
    <message>
        <source>typing in %1</source>
        <translation>Eingabe in %1</translation>
    </message>
</context>
<context>
    <name>SheetReport</name>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Every letter is zero.</source>
        <translation>Jeder Buchstabe ist null.</translation>
    </message>
    <message>
        <source>Phasor diagram</source>
        <translation>Zeigerdiagramm</translation>
    </message>
    <message>
        <source>The sheet is empty.</source>
        <translation>Das Blatt ist leer.</translation>
    </message>
    <message>
        <source>Letter %1</source>
        <translation>Buchstabe %1</translation>
    </message>
    <message>
        <source>Unnamed sheet</source>
        <translation>Unbenanntes Blatt</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Harmonic components, orders 0 to %1</source>
        <translation>Oberschwingungen, Ordnungen 0 bis %1</translation>
    </message>
    <message>
        <source>Every RMS and THD is over orders 1 to %1.</source>
        <translation>Jeder Effektivwert und THD gilt über die Ordnungen 1 bis %1.</translation>
    </message>
    <message>
        <source>Power of voltage %1 and current %2</source>
        <translation>Leistung von Spannung %1 und Strom %2</translation>
    </message>
    <message>
        <source>Waveform and spectrum</source>
        <translation>Kurvenform und Spektrum</translation>
    </message>
    <message>
        <source>The moduli of orders 1 to %1 in % of the fundamental.</source>
        <translation>Die Beträge der Ordnungen 1 bis %1 in % der Grundschwingung.</translation>
    </message>
    <message>
        <source>Two periods of the fundamental at %1 Hz, the L,C panel&apos;s frequency; each peak marked, with the letter&apos;s crest factor (peak / RMS).</source>
        <translation>Zwei Perioden der Grundschwingung bei %1 Hz, der Frequenz des L,C-Panels; jeder Scheitelwert markiert, mit dem Scheitelfaktor des Buchstabens (Scheitelwert / Effektivwert).</translation>
    </message>
    <message>
        <source>Two periods of the fundamental at %1 Hz: the L,C panel&apos;s frequency field holds no frequency. Each peak marked, with the letter&apos;s crest factor (peak / RMS).</source>
        <translation>Zwei Perioden der Grundschwingung bei %1 Hz: das Frequenzfeld des L,C-Panels enthält keine Frequenz. Jeder Scheitelwert markiert, mit dem Scheitelfaktor des Buchstabens (Scheitelwert / Effektivwert).</translation>
    </message>
    <message>
        <source>Compliance: %1</source>
        <translation>Normprüfung: %1</translation>
    </message>
    <message>
        <source>No verdict: %1</source>
        <translation>Kein Urteil: %1</translation>
    </message>
    <message>
        <source>Verdict: %1, by %2</source>
        <translation>Urteil: %1, nach %2</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>The sheet has changed since its last RUN: the values in this report are those of that RUN.</source>
        <translation>Das Blatt wurde seit seinem letzten RECHNEN geändert: Die Werte dieses Berichts sind die jenes RECHNENs.</translation>
    </message>
    <message>
        <source>Three-phase power of voltages %1 and currents %2, %3</source>
        <translation>Drehstromleistung der Spannungen %1 und Ströme %2, %3</translation>
    </message>
    <message>
        <source>Sequence components of %1</source>
        <translation>Symmetrische Komponenten von %1</translation>
    </message>
    <message>
        <source>Letter %1: a fundamental only, %2 = %3.</source>
        <translation>Buchstabe %1: nur eine Grundschwingung, %2 = %3.</translation>
    </message>
    <message>
        <source>The values of %1 in %2, each order&apos;s limit a mark over its bar.</source>
        <translation>Die Werte von %1 in %2, der Grenzwert jeder Ordnung als Marke über ihrem Balken.</translation>
    </message>
</context>
<context>
    <name>SheetRowsView</name>
    <message>
        <source>Row %1, real part</source>
        <translation>Zeile %1, Realteil</translation>
    </message>
    <message>
        <source>Row %1, imaginary part</source>
        <translation>Zeile %1, Imaginärteil</translation>
    </message>
    <message>
        <source> Relationships </source>
        <translation> Beziehungen </translation>
    </message>
    <message>
        <source>Comments &gt;&gt;&gt;</source>
        <translation>Kommentare &gt;&gt;&gt;</translation>
    </message>
    <message>
        <source>Store the working value into row %1</source>
        <translation>Den Arbeitswert in Zeile %1 speichern</translation>
    </message>
    <message>
        <source>Load row %1 into the working value</source>
        <translation>Zeile %1 in den Arbeitswert laden</translation>
    </message>
    <message>
        <source>Working value into row %1</source>
        <translation>Arbeitswert in Zeile %1</translation>
    </message>
    <message>
        <source>Copies a and b into the real and imaginary parts of row %1</source>
        <translation>Kopiert a und b in Real- und Imaginärteil von Zeile %1</translation>
    </message>
    <message>
        <source>Row %1 to working value</source>
        <translation>Zeile %1 in den Arbeitswert</translation>
    </message>
    <message>
        <source>Selects (a, b), then copies the real and imaginary parts of row %1 into a and b</source>
        <translation>Wählt (a, b) und kopiert dann Real- und Imaginärteil von Zeile %1 nach a und b</translation>
    </message>
</context>
<context>
    <name>SpectrumPaste</name>
    <message>
        <source>Paste spectrum</source>
        <translation>Spektrum einfügen</translation>
    </message>
</context>
<context>
    <name>SpectrumTableText</name>
    <message>
        <source>a header with a column &quot;order&quot; (or &quot;h&quot;)</source>
        <translation>eine Kopfzeile mit einer Spalte „order“ (oder „h“)</translation>
    </message>
    <message>
        <source>a column of magnitudes beside the orders</source>
        <translation>eine Spalte mit Beträgen neben den Ordnungen</translation>
    </message>
    <message>
        <source>an order 0 to %1</source>
        <translation>eine Ordnung 0 bis %1</translation>
    </message>
    <message>
        <source>each order once; order %1 is already in the table</source>
        <translation>jede Ordnung einmal; Ordnung %1 steht schon in der Tabelle</translation>
    </message>
    <message>
        <source>a number in column &quot;%1&quot;</source>
        <translation>eine Zahl in der Spalte „%1“</translation>
    </message>
    <message>
        <source>a magnitude of at least 0 in column &quot;%1&quot;</source>
        <translation>einen Betrag von mindestens 0 in der Spalte „%1“</translation>
    </message>
    <message>
        <source>%1: column &quot;%2 %&quot; needs the fundamental&apos;s magnitude in a column &quot;%2&quot;</source>
        <translation>%1: die Spalte „%2 %“ braucht den Betrag der Grundschwingung in einer Spalte „%2“</translation>
    </message>
    <message>
        <source>%1: a decimal point in a table separated by semicolons</source>
        <translation>%1: ein Dezimalpunkt in einer Tabelle mit Semikolons</translation>
    </message>
    <message>
        <source>an order in column %1</source>
        <translation>eine Ordnung in Spalte %1</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: a table of %2 bytes; at most 16777216 are read</source>
        <translation>%1: eine Tabelle von %2 Bytes; höchstens 16777216 werden gelesen</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>an order, an RMS magnitude and optionally an angle in degrees</source>
        <translation>eine Ordnung, einen Effektivwert und wahlweise einen Winkel in Grad</translation>
    </message>
    <message>
        <source>each order once; order %1 is already pasted</source>
        <translation>jede Ordnung einmal; Ordnung %1 ist schon eingefügt</translation>
    </message>
    <message>
        <source>%1: order %2 of &quot;%3 %&quot; is too large to hold</source>
        <translation>%1: Ordnung %2 von „%3 %“ ist zu groß</translation>
    </message>
</context>
<context>
    <name>TFBazaXE</name>
    <message>
        <source>The result is not a finite number.</source>
        <translation>Das Ergebnis ist keine endliche Zahl.</translation>
    </message>
    <message>
        <source>The value is not a finite number at order %1.</source>
        <translation>Der Wert ist bei Ordnung %1 keine endliche Zahl.</translation>
    </message>
    <message>
        <source>The power factor must lie between -1 and 1.</source>
        <translation>Der Leistungsfaktor muss zwischen -1 und 1 liegen.</translation>
    </message>
    <message>
        <source>Division by zero.</source>
        <translation>Division durch null.</translation>
    </message>
    <message>
        <source>No printer is available.</source>
        <translation>Kein Drucker verfügbar.</translation>
    </message>
    <message>
        <source>No program could be started to show the user guide. You find it here:
%1</source>
        <translation>Es ließ sich kein Programm starten, das das Benutzerhandbuch zeigt. Sie finden es hier:
%1</translation>
    </message>
    <message>
        <source>View &gt; Number format</source>
        <translation>Ansicht &gt; Zahlenformat</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>The frequency must be a positive number of hertz.</source>
        <translation>Die Frequenz muss eine positive Zahl in Hertz sein.</translation>
    </message>
    <message>
        <source>An inductance is given in H, not in F.</source>
        <translation>Eine Induktivität wird in H angegeben, nicht in F.</translation>
    </message>
    <message>
        <source>A capacitance is given in F, not in H.</source>
        <translation>Eine Kapazität wird in F angegeben, nicht in H.</translation>
    </message>
</context>
<context>
    <name>TextTooLongError</name>
    <message>
        <source>The text is too long to evaluate.</source>
        <translation>Der Text ist zu lang für die Auswertung.</translation>
    </message>
</context>
<context>
    <name>ThreePhaseView</name>
    <message>
        <source>Choose the three voltage letters and the three current letters above to see the three-phase figures.</source>
        <translation>Wählen Sie oben die drei Spannungs- und die drei Strombuchstaben, um die dreiphasigen Größen zu sehen.</translation>
    </message>
    <message>
        <source>&amp;Figures</source>
        <translation>&amp;Größen</translation>
    </message>
    <message>
        <source>&amp;Sequences</source>
        <translation>&amp;Symmetrische Komponenten</translation>
    </message>
    <message>
        <source>Volta&amp;ges</source>
        <translation>Spa&amp;nnungen</translation>
    </message>
    <message>
        <source>C&amp;urrents</source>
        <translation>St&amp;röme</translation>
    </message>
    <message>
        <source>Voltage of phase %1</source>
        <translation>Spannung der Phase %1</translation>
    </message>
    <message>
        <source>Current of phase %1</source>
        <translation>Strom der Phase %1</translation>
    </message>
    <message>
        <source>Four-wire</source>
        <translation>Vierleiter</translation>
    </message>
    <message>
        <source>Three-wire</source>
        <translation>Dreileiter</translation>
    </message>
    <message>
        <source>Wiring</source>
        <translation>Leiter</translation>
    </message>
    <message>
        <source>Phase-to-neutral voltages and a neutral conductor</source>
        <translation>Leiter-Neutralleiter-Spannungen und ein Neutralleiter</translation>
    </message>
    <message>
        <source>Line-to-line voltages, no neutral</source>
        <translation>Leiter-Leiter-Spannungen, kein Neutralleiter</translation>
    </message>
    <message>
        <source>Of the voltages</source>
        <translation>Der Spannungen</translation>
    </message>
    <message>
        <source>Of the currents</source>
        <translation>Der Ströme</translation>
    </message>
    <message>
        <source>Sequences of</source>
        <translation>Symmetrische Komponenten von</translation>
    </message>
    <message>
        <source>Sequence components by order</source>
        <translation>Symmetrische Komponenten je Ordnung</translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <source>&amp;Rows M to O</source>
        <translation>Zeilen &amp;M bis O</translation>
    </message>
    <message>
        <source>Shows rows M to O under row L: their relationships, and the values their rows keep</source>
        <translation>Zeigt die Zeilen M bis O unter Zeile L: ihre Beziehungen und die Werte, die ihre Zeilen halten</translation>
    </message>
    <message>
        <source>&amp;Engineering notation (SI prefixes)</source>
        <translation>&amp;Technische Schreibweise (SI-Vorsätze)</translation>
    </message>
    <message>
        <source>Shows values in the Harmonics panel, the phasor line&apos;s history, the copies and the report as 2.27273m rather than 0.00227273</source>
        <translation>Zeigt Werte in der Ansicht Oberschwingungen, im Verlauf der Zeigerzeile, in den Kopien und im Bericht als 2,27273m statt 0,00227273</translation>
    </message>
    <message>
        <source>Number &amp;format</source>
        <translation>&amp;Zahlenformat</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Wie das System</translation>
    </message>
    <message>
        <source>Decimal point (1,234.5)</source>
        <translation>Dezimalpunkt (1,234.5)</translation>
    </message>
    <message>
        <source>Decimal comma (1.234,5)</source>
        <translation>Dezimalkomma (1.234,5)</translation>
    </message>
    <message>
        <source>highest harmonic order</source>
        <translation>höchste Oberschwingungsordnung</translation>
    </message>
</context>
<context>
    <name>WaveformDiagram</name>
    <message>
        <source>%1: not finite, not drawn</source>
        <translation>%1: nicht endlich, nicht gezeichnet</translation>
    </message>
    <message>
        <source>%1: peak %2, crest factor %3</source>
        <translation>%1: Scheitelwert %2, Scheitelfaktor %3</translation>
    </message>
    <message>
        <source>%1 (right axis): peak %2, crest factor %3</source>
        <translation>%1 (rechte Achse): Scheitelwert %2, Scheitelfaktor %3</translation>
    </message>
    <message>
        <source>t (ms)</source>
        <translation>t (ms)</translation>
    </message>
    <message>
        <source>%1: no fundamental, no spectrum</source>
        <translation>%1: keine Grundschwingung, kein Spektrum</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordnung</translation>
    </message>
    <message>
        <source>% of fundamental</source>
        <translation>% der Grundschwingung</translation>
    </message>
    <message>
        <source>%1 and its limits</source>
        <translation>%1 und seine Grenzwerte</translation>
    </message>
    <message>
        <source>Order; from 2 on %1 a bar, their root sum of squares</source>
        <translation>Ordnung; ab 2 je %1 in einem Balken, als Wurzel ihrer Quadratsumme</translation>
    </message>
    <message>
        <source>Modulus, in the letter&apos;s units</source>
        <translation>Betrag, in den Einheiten des Buchstabens</translation>
    </message>
</context>
<context>
    <name>WaveformPanel</name>
    <message>
        <source>Pe&amp;riods</source>
        <translation>Pe&amp;rioden</translation>
    </message>
    <message>
        <source>Periods</source>
        <translation>Perioden</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Kurvenform</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>Waveform and spectrum views</source>
        <translation>Ansichten Kurvenform und Spektrum</translation>
    </message>
    <message>
        <source>Letter %1</source>
        <translation>Buchstabe %1</translation>
    </message>
    <message>
        <source>The letters drawn</source>
        <translation>Die gezeichneten Buchstaben</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Letters: %1</source>
        <translation>Buchstaben: %1</translation>
    </message>
    <message>
        <source>Letters drawn: %1</source>
        <translation>Gezeichnete Buchstaben: %1</translation>
    </message>
    <message>
        <source>at %1 Hz (L,C panel)</source>
        <translation>bei %1 Hz (L,C-Panel)</translation>
    </message>
    <message>
        <source>Waveform at %1 Hz</source>
        <translation>Kurvenform bei %1 Hz</translation>
    </message>
    <message>
        <source>Spectrum in percent of the fundamental</source>
        <translation>Spektrum in Prozent der Grundschwingung</translation>
    </message>
    <message>
        <source>Spectrum and the limits of the check</source>
        <translation>Spektrum und die Grenzwerte der Prüfung</translation>
    </message>
    <message>
        <source>% of fundamental</source>
        <translation>% der Grundschwingung</translation>
    </message>
    <message>
        <source>% of fundamental, log</source>
        <translation>% der Grundschwingung, log</translation>
    </message>
    <message>
        <source>Letter&apos;s units</source>
        <translation>Einheiten des Buchstabens</translation>
    </message>
    <message>
        <source>Letter&apos;s units, log</source>
        <translation>Einheiten des Buchstabens, log</translation>
    </message>
    <message>
        <source>Spectrum axis</source>
        <translation>Achse des Spektrums</translation>
    </message>
    <message>
        <source>The bars in percent of each letter&apos;s fundamental or in the letter&apos;s own units (|Z| in Ω of an impedance made with n), on a linear or a logarithmic axis</source>
        <translation>Die Balken in Prozent der Grundschwingung jedes Buchstabens oder in den eigenen Einheiten des Buchstabens (|Z| in Ω einer mit n gebildeten Impedanz), auf einer linearen oder logarithmischen Achse</translation>
    </message>
    <message>
        <source>Spectrum in the letters&apos; own units</source>
        <translation>Spektrum in den eigenen Einheiten der Buchstaben</translation>
    </message>
</context>
<context>
    <name>WideFieldEditor</name>
    <message>
        <source>Edit in a wide field</source>
        <translation>In einem breiten Feld bearbeiten</translation>
    </message>
</context>
<context>
    <name>WindowArguments</name>
    <message>
        <source>Give at most one sheet to open; &quot;%1&quot; is a second one.</source>
        <translation>Geben Sie höchstens ein Blatt zum Öffnen an; „%1“ ist ein zweites.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Missing value after &quot;%1&quot;.</source>
        <translation>Nach „%1“ fehlt ein Wert.</translation>
    </message>
</context>
<context>
    <name>WindowImage</name>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>WorkingValueView</name>
    <message>
        <source>(a, b)</source>
        <translation>(a, b)</translation>
    </message>
    <message>
        <source>(module, angle)</source>
        <translation>(Betrag, Winkel)</translation>
    </message>
    <message>
        <source>(module, cosFi)--&gt;(a, b)</source>
        <translation>(Betrag, cosPhi)--&gt;(a, b)</translation>
    </message>
    <message>
        <source>L,C-&gt;Z</source>
        <translation>L,C-&gt;Z</translation>
    </message>
    <message>
        <source> Input Output </source>
        <translation> Eingabe Ausgabe </translation>
    </message>
    <message>
        <source> Conversions </source>
        <translation> Umrechnungen </translation>
    </message>
    <message>
        <source>Read a and b as real and imaginary parts, and write the modulus and the angle in degrees</source>
        <translation>a und b als Realteil und Imaginärteil lesen, Betrag und Winkel in Grad schreiben</translation>
    </message>
    <message>
        <source>Read a as modulus and b as power factor cos φ (inductive), and write the real and imaginary parts</source>
        <translation>a als Betrag und b als Leistungsfaktor cos φ (induktiv) lesen, Realteil und Imaginärteil schreiben</translation>
    </message>
    <message>
        <source>After (module, angle), read a as modulus and b as angle in degrees, and write the real and imaginary parts; a and b in any other form stay as they are</source>
        <translation>Nach (Betrag, Winkel): a als Betrag und b als Winkel in Grad lesen und Real- und Imaginärteil schreiben; a und b in jeder anderen Form bleiben, wie sie sind</translation>
    </message>
    <message>
        <source>Open the panel that turns an inductance or a capacitance into its reactance at a frequency</source>
        <translation>Das Panel öffnen, das eine Induktivität oder eine Kapazität in ihren Blindwiderstand bei einer Frequenz umrechnet</translation>
    </message>
</context>
</TS>
