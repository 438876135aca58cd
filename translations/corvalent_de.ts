<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ArchiveHandle</name>
    <message>
        <source>the archive cannot be read</source>
        <translation>das Archiv kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>ArchiveRestore</name>
    <message>
        <source>an empty name</source>
        <translation>ein leerer Name</translation>
    </message>
    <message>
        <source>an absolute name</source>
        <translation>ein absoluter Name</translation>
    </message>
    <message>
        <source>a name that leads out of the folder (&quot;..&quot;)</source>
        <translation>ein Name, der aus dem Ordner hinausführt („..“)</translation>
    </message>
    <message>
        <source>a name through the link &quot;%1&quot;</source>
        <translation>ein Name über die Verknüpfung „%1“</translation>
    </message>
    <message>
        <source>%1 written, %2 skipped (already there), %3 refused</source>
        <translation>%1 geschrieben, %2 übersprungen (bereits vorhanden), %3 abgelehnt</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>übersprungen: %1</translation>
    </message>
    <message>
        <source>refused: %1: %2</source>
        <translation>abgelehnt: %1: %2</translation>
    </message>
    <message>
        <source>not in the archive: %1</source>
        <translation>nicht im Archiv: %1</translation>
    </message>
    <message>
        <source>cancelled: nothing more was written</source>
        <translation>abgebrochen: nichts weiter wurde geschrieben</translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation>angehalten: %1</translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation>nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>the entries declare %1 bytes, and only %2 are free in &quot;%3&quot;; nothing was written</source>
        <translation>die Einträge geben %1 Bytes an, in „%3“ sind nur %2 frei; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>neither a file, a folder nor a link</source>
        <translation>weder Datei noch Ordner noch Verknüpfung</translation>
    </message>
    <message>
        <source>a hard link</source>
        <translation>eine harte Verknüpfung</translation>
    </message>
    <message>
        <source>the disk would fill</source>
        <translation>der Datenträger würde voll</translation>
    </message>
    <message>
        <source>only partly written</source>
        <translation>nur teilweise geschrieben</translation>
    </message>
    <message>
        <source>only partly written: cancelled</source>
        <translation>nur teilweise geschrieben: abgebrochen</translation>
    </message>
    <message>
        <source>damaged, only partly written: %1</source>
        <translation>beschädigt, nur teilweise geschrieben: %1</translation>
    </message>
</context>
<context>
    <name>DesktopCommandLine</name>
    <message>
        <source>Keeps backup jobs in job files and packs every checked job into a dated ZIP archive.</source>
        <translation>Verwaltet Sicherungsaufträge in Auftragsdateien und packt jeden angehakten Auftrag in ein ZIP-Archiv mit Datum.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version anzeigen.</translation>
    </message>
    <message>
        <source>Job files (.zal) to open, each in a tab; of the window already open when the program runs.</source>
        <translation>Zu öffnende Auftragsdateien (.zal), jede in einem Reiter; im bereits offenen Fenster, wenn das Programm schon läuft.</translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message>
        <source>Removable Disk</source>
        <translation>Wechseldatenträger</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>larger than %1</source>
        <translation>größer als %1</translation>
    </message>
    <message>
        <source>more than %1 sections</source>
        <translation>mehr als %1 Abschnitte</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>RunnerTexts</name>
    <message>
        <source>Exit statuses:
  0    every selected job wrote its archive
  1    a job failed or its destination was not usable (--dry-run: a job
       would not start)
  2    usage error, or the job file could not be read
  3    zip.exe is missing from the program directory
  4    no job is selected (--all takes every job)
  130  stopped by a second SIGINT or SIGTERM; running zips were ended
With --status: 0 no job needs attention, 1 a job needs attention, 2 the job
file could not be read.
</source>
        <translation>Rückgabewerte:
  0    jeder ausgewählte Auftrag hat sein Archiv geschrieben
  1    ein Auftrag ist fehlgeschlagen oder sein Ziel war nicht nutzbar
       (--dry-run: ein Auftrag würde nicht starten)
  2    Aufruffehler, oder die Auftragsdatei konnte nicht gelesen werden
  3    zip.exe fehlt im Programmordner
  4    kein Auftrag ist ausgewählt (--all nimmt jeden Auftrag)
  130  durch ein zweites SIGINT oder SIGTERM angehalten; laufende zip wurden beendet
Mit --status: 0 kein Auftrag braucht Aufmerksamkeit, 1 ein Auftrag braucht
Aufmerksamkeit, 2 die Auftragsdatei konnte nicht gelesen werden.
</translation>
    </message>
    <message>
        <source>Backs up the checked jobs of a job file, each to its own destination.</source>
        <translation>Sichert die angehakten Aufträge einer Auftragsdatei, jeden in sein eigenes Ziel.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version anzeigen.</translation>
    </message>
    <message>
        <source>Take every job, checked or not.</source>
        <translation>Jeden Auftrag nehmen, ob angehakt oder nicht.</translation>
    </message>
    <message>
        <source>Send every archive to DIR.</source>
        <translation>Jedes Archiv nach DIR schreiben.</translation>
    </message>
    <message>
        <source>Runs at once (default: CountOfProcessesAtOnce, else 3).</source>
        <translation>Gleichzeitige Läufe (Vorgabe: CountOfProcessesAtOnce, sonst 3).</translation>
    </message>
    <message>
        <source>Print each job&apos;s zip command, ready for a shell; create and run nothing.</source>
        <translation>Den zip-Befehl jedes Auftrags für eine Shell ausgeben; nichts anlegen, nichts ausführen.</translation>
    </message>
    <message>
        <source>Print the job file as read.</source>
        <translation>Die Auftragsdatei so ausgeben, wie sie gelesen wurde.</translation>
    </message>
    <message>
        <source>Read every file again: build no archive on the job&apos;s previous one.</source>
        <translation>Jede Datei neu lesen: kein Archiv auf dem vorigen des Auftrags aufbauen.</translation>
    </message>
    <message>
        <source>Have zip test each archive (-T), whatever the settings say.</source>
        <translation>zip jedes Archiv prüfen lassen (-T), unabhängig von den Einstellungen.</translation>
    </message>
    <message>
        <source>Keep the newest N archives of each job, whatever the job says (0 keeps all).</source>
        <translation>Die neuesten N Archive jedes Auftrags behalten, unabhängig vom Auftrag (0 behält alle).</translation>
    </message>
    <message>
        <source>Compression: 1 fastest, 6 normal, 9 smallest, whatever the settings say.</source>
        <translation>Kompression: 1 am schnellsten, 6 normal, 9 am kleinsten, unabhängig von den Einstellungen.</translation>
    </message>
    <message>
        <source>Run the job file at WHEN through a systemd user timer (a calendar expression as OnCalendar= takes it, e.g. daily or &quot;*-*-* 02:30:00&quot;); with --all every job, else the checked ones.</source>
        <translation>Die Auftragsdatei zur Zeit WHEN über einen systemd-Benutzer-Timer ausführen (ein Kalenderausdruck, wie OnCalendar= ihn nimmt, z. B. daily oder &quot;*-*-* 02:30:00&quot;); mit --all jeden Auftrag, sonst die angehakten.</translation>
    </message>
    <message>
        <source>Remove the job file&apos;s schedule (timer and service).</source>
        <translation>Den Zeitplan der Auftragsdatei entfernen (Timer und Dienst).</translation>
    </message>
    <message>
        <source>List the schedules with their next run; takes no job file.</source>
        <translation>Die Zeitpläne mit ihrem nächsten Lauf auflisten; nimmt keine Auftragsdatei.</translation>
    </message>
    <message>
        <source>The job file (.zal).</source>
        <translation>Die Auftragsdatei (.zal).</translation>
    </message>
    <message>
        <source>--schedule, --unschedule, --schedules and --status exclude each other.</source>
        <translation>--schedule, --unschedule, --schedules und --status schließen einander aus.</translation>
    </message>
    <message>
        <source>--schedules takes no job file.</source>
        <translation>--schedules nimmt keine Auftragsdatei.</translation>
    </message>
    <message>
        <source>Exactly one job file is expected.</source>
        <translation>Genau eine Auftragsdatei wird erwartet.</translation>
    </message>
    <message>
        <source>--dry-run and --list exclude each other.</source>
        <translation>--dry-run und --list schließen einander aus.</translation>
    </message>
    <message>
        <source>--to needs a directory.</source>
        <translation>--to braucht einen Ordner.</translation>
    </message>
    <message>
        <source>--keep needs a whole number of 0 or more, not &quot;%1&quot;.</source>
        <translation>--keep braucht eine ganze Zahl ab 0, nicht „%1“.</translation>
    </message>
    <message>
        <source>--level needs 1, 6 or 9, not &quot;%1&quot;.</source>
        <translation>--level braucht 1, 6 oder 9, nicht „%1“.</translation>
    </message>
    <message>
        <source>--jobs needs a whole number, not &quot;%1&quot;.</source>
        <translation>--jobs braucht eine ganze Zahl, nicht „%1“.</translation>
    </message>
    <message>
        <source>Removed the schedule of %1</source>
        <translation>Zeitplan von %1 entfernt</translation>
    </message>
    <message>
        <source>%1: no such job file</source>
        <translation>%1: keine solche Auftragsdatei</translation>
    </message>
    <message>
        <source>%1: not scheduled: %2</source>
        <translation>%1: nicht eingeplant: %2</translation>
    </message>
    <message>
        <source>No systemd user session answers (%1); nothing was scheduled.</source>
        <translation>Keine systemd-Benutzersitzung antwortet (%1); nichts wurde eingeplant.</translation>
    </message>
    <message>
        <source>No crontab line can be given either: %1.</source>
        <translation>Auch eine crontab-Zeile ist nicht möglich: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no crontab form; cron takes e.g. &quot;30 2 * * *&quot;.</source>
        <translation>„%1“ hat keine crontab-Form; cron nimmt z. B. &quot;30 2 * * *&quot;.</translation>
    </message>
    <message>
        <source>The same schedule as a crontab line (crontab -e):</source>
        <translation>Derselbe Zeitplan als crontab-Zeile (crontab -e):</translation>
    </message>
    <message>
        <source>Scheduled %1 at %2 as %3.timer</source>
        <translation>%1 eingeplant zu %2 als %3.timer</translation>
    </message>
    <message>
        <source>Its runs&apos; output: journalctl --user -u %1.service</source>
        <translation>Ausgabe der Läufe: journalctl --user -u %1.service</translation>
    </message>
    <message>
        <source>Stopping: waiting jobs are aborted, started runs finish.</source>
        <translation>Wird angehalten: wartende Aufträge werden abgebrochen, gestartete Läufe laufen zu Ende.</translation>
    </message>
    <message>
        <source>Stopping now: running jobs are ended.</source>
        <translation>Sofortiger Halt: laufende Aufträge werden beendet.</translation>
    </message>
    <message>
        <source>%1: destination not usable: %2</source>
        <translation>%1: Ziel nicht nutzbar: %2</translation>
    </message>
    <message>
        <source>%1: the archive was written with every file that could be read: %2</source>
        <translation>%1: das Archiv wurde mit jeder lesbaren Datei geschrieben: %2</translation>
    </message>
    <message>
        <source>Backup failed: the job file could not be read</source>
        <translation>Sicherung fehlgeschlagen: die Auftragsdatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: no job is selected; --all takes every job.</source>
        <translation>%1: kein Auftrag ist ausgewählt; --all nimmt jeden Auftrag.</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.</source>
        <translation>Das Packprogramm wurde nicht gefunden. Das Programm muss neu installiert werden.</translation>
    </message>
    <message>
        <source>Backup failed: the packer is missing</source>
        <translation>Sicherung fehlgeschlagen: das Packprogramm fehlt</translation>
    </message>
    <message>
        <source>%1: no job has the caption &quot;%2&quot;</source>
        <translation>%1: kein Auftrag hat die Bezeichnung „%2“</translation>
    </message>
    <message>
        <source>--archives takes a job file and, optionally, a job&apos;s caption.</source>
        <translation>--archives nimmt eine Auftragsdatei und wahlweise die Bezeichnung eines Auftrags.</translation>
    </message>
    <message>
        <source>--find takes a job file and a file name or pattern.</source>
        <translation>--find nimmt eine Auftragsdatei und einen Dateinamen oder ein Muster.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a pattern.</source>
        <translation>„%1“ ist kein Muster.</translation>
    </message>
    <message>
        <source>--restore takes an archive, a target folder and, optionally, the entries to restore.</source>
        <translation>--restore nimmt ein Archiv, einen Zielordner und wahlweise die wiederherzustellenden Einträge.</translation>
    </message>
    <message>
        <source>%1: the folder could not be made</source>
        <translation>%1: der Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>--check takes a job file.</source>
        <translation>--check nimmt eine Auftragsdatei.</translation>
    </message>
    <message>
        <source>--find JOBFILE PATTERN: list every version of the files matching PATTERN (a name or a wildcard; with a &quot;/&quot; it matches the whole path) in the jobs&apos; archives.</source>
        <translation>--find JOBFILE PATTERN: jede Version der Dateien, auf die PATTERN passt (ein Name oder Platzhalter; mit einem &quot;/&quot; passt es auf den ganzen Pfad), in den Archiven der Aufträge auflisten.</translation>
    </message>
    <message>
        <source>--check JOBFILE: read every entry of the jobs&apos; archives and compare its CRC; the results are kept for --archives and the window.</source>
        <translation>--check JOBFILE: jeden Eintrag der Archive der Aufträge lesen und seine CRC vergleichen; die Ergebnisse werden für --archives und das Fenster aufbewahrt.</translation>
    </message>
    <message>
        <source>With --check: check only the N archives checked longest ago.</source>
        <translation>Mit --check: nur die N am längsten nicht geprüften Archive prüfen.</translation>
    </message>
    <message>
        <source>--archives, --find, --restore and --check exclude each other and take no other option but --oldest with --check.</source>
        <translation>--archives, --find, --restore und --check schließen einander aus und nehmen keine andere Option außer --oldest mit --check.</translation>
    </message>
    <message>
        <source>--oldest needs --check and a whole number of 0 or more.</source>
        <translation>--oldest braucht --check und eine ganze Zahl ab 0.</translation>
    </message>
    <message>
        <source>--restore ARCHIVE TARGET [ENTRY...]: restore the archive (or just the ENTRY names given; a folder takes what is under it) into TARGET, never replacing anything there.</source>
        <translation>--restore ARCHIVE TARGET [ENTRY...]: das Archiv (oder nur die angegebenen ENTRY-Namen; ein Ordner nimmt alles darunter) nach TARGET wiederherstellen, ohne dort etwas zu ersetzen.</translation>
    </message>
    <message>
        <source>Also copy each archive with rclone to REMOTE:PATH (a remote of &quot;rclone config&quot;), and keep the same newest N there, whatever the jobs say.</source>
        <translation>Jedes Archiv zusätzlich mit rclone nach REMOTE:PATH kopieren (ein Remote aus „rclone config“) und dort dieselben neuesten N behalten, unabhängig von den Aufträgen.</translation>
    </message>
    <message>
        <source>Copy no archive to a remote, whatever the jobs say.</source>
        <translation>Kein Archiv zu einem Remote kopieren, unabhängig von den Aufträgen.</translation>
    </message>
    <message>
        <source>--copy-to and --no-copy exclude each other.</source>
        <translation>--copy-to und --no-copy schließen einander aus.</translation>
    </message>
    <message>
        <source>--copy-to needs a remote&apos;s path, REMOTE:PATH with a remote of &quot;rclone config&quot;, not &quot;%1&quot;.</source>
        <translation>--copy-to braucht den Pfad eines Remotes, REMOTE:PATH mit einem Remote aus „rclone config“, nicht „%1“.</translation>
    </message>
    <message>
        <source>With --archives: 0 listed, 1 an archive or a job&apos;s remote could not be read, 2 the job file could not
  be read.
With --find: 0 versions found, 1 none, 2 the job file could not be read.
With --restore: 0 every entry asked for was written, 1 anything was skipped (already there),
  refused (a name leading out of the target) or not written, 2 usage error.
With --check: 0 every archive checked is sound, 1 one is damaged or unreadable, 2 the job
  file could not be read.
</source>
        <translation>Mit --archives: 0 aufgelistet, 1 ein Archiv oder das Remote eines Auftrags konnte nicht gelesen
  werden, 2 die Auftragsdatei konnte nicht gelesen werden.
Mit --find: 0 Versionen gefunden, 1 keine, 2 die Auftragsdatei konnte nicht gelesen werden.
Mit --restore: 0 jeder verlangte Eintrag wurde geschrieben, 1 etwas wurde übersprungen
  (bereits vorhanden), abgelehnt (ein Name, der aus dem Ziel hinausführt) oder nicht
  geschrieben, 2 Aufruffehler.
Mit --check: 0 jedes geprüfte Archiv ist intakt, 1 eines ist beschädigt oder unlesbar,
  2 die Auftragsdatei konnte nicht gelesen werden.
</translation>
    </message>
    <message>
        <source>--archives JOBFILE [CAPTION]: list the archives of the file&apos;s jobs (of the job CAPTION), newest first, then those at a job&apos;s remote: caption, date, size, entries, last check, path.</source>
        <translation>--archives JOBFILE [CAPTION]: die Archive der Aufträge der Datei auflisten (des Auftrags CAPTION), neueste zuerst, danach die auf dem Remote eines Auftrags: Bezeichnung, Datum, Größe, Einträge, letzte Prüfung, Pfad.</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>unexpected end of zip file</source>
        <translation>unerwartetes Ende der ZIP-Datei</translation>
    </message>
    <message>
        <source>a generic error in the zipfile format was detected</source>
        <translation>ein allgemeiner Fehler im ZIP-Format wurde erkannt</translation>
    </message>
    <message>
        <source>zip was unable to allocate memory for one or more buffers during program initialization</source>
        <translation>zip konnte beim Start keinen Speicher für einen oder mehrere Puffer belegen</translation>
    </message>
    <message>
        <source>a severe error in the zipfile format was detected</source>
        <translation>ein schwerer Fehler im ZIP-Format wurde erkannt</translation>
    </message>
    <message>
        <source>invalid comment format</source>
        <translation>ungültiges Kommentarformat</translation>
    </message>
    <message>
        <source>zip -T failed or out of memory</source>
        <translation>zip -T fehlgeschlagen oder Speicher erschöpft</translation>
    </message>
    <message>
        <source>the user aborted zip prematurely with CTRL-C (or similar)</source>
        <translation>zip wurde vom Benutzer vorzeitig mit Strg+C (oder ähnlich) abgebrochen</translation>
    </message>
    <message>
        <source>zip encountered an error while using a temp file</source>
        <translation>zip hatte einen Fehler mit einer temporären Datei</translation>
    </message>
    <message>
        <source>read or seek error</source>
        <translation>Lese- oder Positionierfehler</translation>
    </message>
    <message>
        <source>zip has nothing to do</source>
        <translation>zip hat nichts zu tun</translation>
    </message>
    <message>
        <source>missing or empty zip file</source>
        <translation>fehlende oder leere ZIP-Datei</translation>
    </message>
    <message>
        <source>error writing to a file</source>
        <translation>Fehler beim Schreiben einer Datei</translation>
    </message>
    <message>
        <source>zip was unable to create a file to write to</source>
        <translation>zip konnte keine Datei zum Schreiben anlegen</translation>
    </message>
    <message>
        <source>bad command line parameters</source>
        <translation>fehlerhafte Befehlszeilenparameter</translation>
    </message>
    <message>
        <source>zip could not open a specified file to read</source>
        <translation>zip konnte eine angegebene Datei nicht zum Lesen öffnen</translation>
    </message>
    <message>
        <source>Pending...</source>
        <translation>Wartend …</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Pausiert …</translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation>Vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>processing...</source>
        <translation>Wird verarbeitet …</translation>
    </message>
    <message>
        <source>Finished: %1</source>
        <translation>Beendet: %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Not started: %1</source>
        <translation>Nicht gestartet: %1</translation>
    </message>
    <message>
        <source>Not started: %1 could not be started (%2)</source>
        <translation>Nicht gestartet: %1 konnte nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <source>no private folder could be made in &quot;%1&quot; (%2)</source>
        <translation>in „%1“ konnte kein eigener Ordner angelegt werden (%2)</translation>
    </message>
    <message>
        <source>the staging folder &quot;%1&quot; cannot be recorded</source>
        <translation>der Zwischenordner „%1“ kann nicht vermerkt werden</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; could not be made</source>
        <translation>der Ordner „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed: nothing was packed</source>
        <translation>Fehlgeschlagen: nichts wurde gepackt</translation>
    </message>
    <message>
        <source>Failed: %1 crashed</source>
        <translation>Fehlgeschlagen: %1 ist abgestürzt</translation>
    </message>
    <message>
        <source>Failed: %1 ended with the unknown exit status %2</source>
        <translation>Fehlgeschlagen: %1 endete mit dem unbekannten Rückgabewert %2</translation>
    </message>
    <message>
        <source>Failed: the previous archive &quot;%1&quot; could not be copied to &quot;%2&quot; (%3)</source>
        <translation>Fehlgeschlagen: das vorige Archiv „%1“ konnte nicht nach „%2“ kopiert werden (%3)</translation>
    </message>
    <message>
        <source>Failed: %1 ended without writing the archive</source>
        <translation>Fehlgeschlagen: %1 endete, ohne das Archiv zu schreiben</translation>
    </message>
    <message>
        <source>Failed: %1; the archive was kept as &quot;%2&quot;</source>
        <translation>Fehlgeschlagen: %1; das Archiv wurde als „%2“ aufbewahrt</translation>
    </message>
    <message>
        <source>Failed: %1, and the archive could not be kept</source>
        <translation>Fehlgeschlagen: %1, und das Archiv konnte nicht aufbewahrt werden</translation>
    </message>
    <message>
        <source>%1, so the archive is &quot;%2&quot;</source>
        <translation>%1, daher ist das Archiv „%2“</translation>
    </message>
    <message>
        <source>zip could not build on the previous archive &quot;%1&quot; (%2)</source>
        <translation>zip konnte nicht auf dem vorigen Archiv „%1“ aufbauen (%2)</translation>
    </message>
    <message>
        <source>%1, so every file was read again</source>
        <translation>%1, daher wurde jede Datei neu gelesen</translation>
    </message>
    <message>
        <source>1 entry packed anew, %1 taken from the previous archive &quot;%2&quot;</source>
        <translation>1 Eintrag neu gepackt, %1 aus dem vorigen Archiv „%2“ übernommen</translation>
    </message>
    <message>
        <source>%1 entries packed anew, %2 taken from the previous archive &quot;%3&quot;</source>
        <translation>%1 Einträge neu gepackt, %2 aus dem vorigen Archiv „%3“ übernommen</translation>
    </message>
    <message>
        <source>the previous archive &quot;%1&quot; could not be opened (%2)</source>
        <translation>das vorige Archiv „%1“ konnte nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>the previous archive &quot;%1&quot; is not a whole ZIP archive</source>
        <translation>das vorige Archiv „%1“ ist kein vollständiges ZIP-Archiv</translation>
    </message>
    <message>
        <source>folder could not be read</source>
        <translation>Ordner konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>1 entry not packed: %1 (%2)</source>
        <translation>1 Eintrag nicht gepackt: %1 (%2)</translation>
    </message>
    <message>
        <source>%1 entries not packed, the first %2 (%3)</source>
        <translation>%1 Einträge nicht gepackt, der erste %2 (%3)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>1 special file (FIFO, socket, device) left out: %1</source>
        <translation>1 Spezialdatei (FIFO, Socket, Gerät) ausgelassen: %1</translation>
    </message>
    <message>
        <source>%1 special files (FIFO, socket, device) left out: %2</source>
        <translation>%1 Spezialdateien (FIFO, Socket, Gerät) ausgelassen: %2</translation>
    </message>
    <message>
        <source>1 old archive removed: %1</source>
        <translation>1 altes Archiv entfernt: %1</translation>
    </message>
    <message>
        <source>%1 old archives removed: %2</source>
        <translation>%1 alte Archive entfernt: %2</translation>
    </message>
    <message>
        <source>old archives not removed: %1</source>
        <translation>alte Archive nicht entfernt: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was taken</source>
        <translation>„%1“ war vergeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be used (%2)</source>
        <translation>„%1“ konnte nicht verwendet werden (%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and the %2 later free names tried were taken</source>
        <translation>„%1“ und die %2 danach versuchten freien Namen waren vergeben</translation>
    </message>
    <message>
        <source>the command run before each backup</source>
        <translation>der vor jeder Sicherung ausgeführte Befehl</translation>
    </message>
    <message>
        <source>the command run after each backup</source>
        <translation>der nach jeder Sicherung ausgeführte Befehl</translation>
    </message>
    <message>
        <source>was ended by a signal</source>
        <translation>wurde durch ein Signal beendet</translation>
    </message>
    <message>
        <source>ended with exit status %1</source>
        <translation>endete mit Rückgabewert %1</translation>
    </message>
    <message>
        <source>could not be started (%1)</source>
        <translation>konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>could not be started (no program is named)</source>
        <translation>konnte nicht gestartet werden (kein Programm angegeben)</translation>
    </message>
    <message>
        <source>No destination folder is given.</source>
        <translation>Kein Zielordner angegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist and could not be created.</source>
        <translation>„%1“ existiert nicht und konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: no file could be created in it.</source>
        <translation>In „%1“ kann nicht geschrieben werden: darin konnte keine Datei angelegt werden.</translation>
    </message>
    <message>
        <source>destination not usable: %1</source>
        <translation>Ziel nicht nutzbar: %1</translation>
    </message>
    <message>
        <source>an empty exclusion pattern</source>
        <translation>ein leeres Ausschlussmuster</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would be read by zip as an option</source>
        <translation>„%1“ würde von zip als Option gelesen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would be read by zip as a list of names</source>
        <translation>„%1“ würde von zip als Namensliste gelesen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>„%1“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches nothing</source>
        <translation>auf „%1“ passt nichts</translation>
    </message>
    <message>
        <source>the last run failed: %1</source>
        <translation>der letzte Lauf ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the last run did not start: %1</source>
        <translation>der letzte Lauf ist nicht gestartet: %1</translation>
    </message>
    <message>
        <source>overdue: no backup since %1 (scheduled %2)</source>
        <translation>überfällig: keine Sicherung seit %1 (geplant %2)</translation>
    </message>
    <message>
        <source>overdue: no backup since it was scheduled on %1 (%2)</source>
        <translation>überfällig: keine Sicherung, seit sie am %1 eingeplant wurde (%2)</translation>
    </message>
    <message>
        <source>%1 (%2) %3</source>
        <translation>%1 (%2) %3</translation>
    </message>
    <message>
        <source>no pipe for the output of %1 could be made (%2)</source>
        <translation>für die Ausgabe von %1 konnte keine Pipe angelegt werden (%2)</translation>
    </message>
    <message>
        <source>1 old archive removed at %1: %2</source>
        <translation>1 altes Archiv auf %1 entfernt: %2</translation>
    </message>
    <message>
        <source>%1 old archives removed at %2: %3</source>
        <translation>%1 alte Archive auf %2 entfernt: %3</translation>
    </message>
    <message>
        <source>old archives not removed at %1: %2</source>
        <translation>alte Archive auf %1 nicht entfernt: %2</translation>
    </message>
    <message>
        <source>Copying to %1...</source>
        <translation>Kopieren nach %1 …</translation>
    </message>
    <message>
        <source>%1, copied to %2</source>
        <translation>%1, kopiert nach %2</translation>
    </message>
    <message>
        <source>Failed: copy failed: %1; the archive stays at &quot;%2&quot;</source>
        <translation>Fehlgeschlagen: Kopieren fehlgeschlagen: %1; das Archiv bleibt unter „%2“</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
</context>
<context>
    <name>TArchiveEntryModel</name>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>TArchiveListModel</name>
    <message>
        <source>never checked</source>
        <translation>nie geprüft</translation>
    </message>
    <message>
        <source>sound, %1</source>
        <translation>intakt, %1</translation>
    </message>
    <message>
        <source>DAMAGED, %1: %2</source>
        <translation>BESCHÄDIGT, %1: %2</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Letzte Prüfung</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>TAttentionMonitor</name>
    <message>
        <source>Last backup: %1</source>
        <translation>Letzte Sicherung: %1</translation>
    </message>
    <message>
        <source>No backup recorded</source>
        <translation>Keine Sicherung verzeichnet</translation>
    </message>
    <message>
        <source>Last run failed at %1: %2</source>
        <translation>Letzter Lauf am %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Last run did not start at %1: %2</source>
        <translation>Letzter Lauf am %1 nicht gestartet: %2</translation>
    </message>
    <message>
        <source>Last run aborted at %1</source>
        <translation>Letzter Lauf am %1 abgebrochen</translation>
    </message>
    <message>
        <source>Scheduled: %1</source>
        <translation>Eingeplant: %1</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Needs attention: %1</source>
        <translation>Braucht Aufmerksamkeit: %1</translation>
    </message>
</context>
<context>
    <name>TJobDocument</name>
    <message>
        <source>Caption</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Items To Pack</source>
        <translation>Zu packende Elemente</translation>
    </message>
    <message>
        <source>Destination Archive</source>
        <translation>Zielarchiv</translation>
    </message>
    <message>
        <source>Exclude List</source>
        <translation>Ausschlussliste</translation>
    </message>
</context>
<context>
    <name>TJobNodeDelegate</name>
    <message numerus="yes">
        <source>%n job(s) inside need attention</source>
        <translation>
            <numerusform>%n Auftrag darin braucht Aufmerksamkeit</numerusform>
            <numerusform>%n Aufträge darin brauchen Aufmerksamkeit</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TJobTree</name>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Open destination folder</source>
        <translation>Zielordner öffnen</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>Ausgabe anzeigen</translation>
    </message>
    <message>
        <source>Backup queue</source>
        <translation>Sicherungswarteschlange</translation>
    </message>
    <message>
        <source>One row for each backup run, with its status and progress; the menu key opens the row&apos;s commands.</source>
        <translation>Eine Zeile je Sicherungslauf mit Status und Fortschritt; die Menütaste öffnet die Befehle der Zeile.</translation>
    </message>
</context>
<context>
    <name>TOutputDock</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>TQueueEndNotice</name>
    <message>
        <source>Backup finished: %1 OK, %2 failed</source>
        <translation>Sicherung beendet: %1 erfolgreich, %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation>Dauer: %1</translation>
    </message>
</context>
<context>
    <name>TQueueModel</name>
    <message>
        <source>Caption</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Items To Pack</source>
        <translation>Zu packende Elemente</translation>
    </message>
    <message>
        <source>Destination Archive</source>
        <translation>Zielarchiv</translation>
    </message>
    <message>
        <source>Processing Status</source>
        <translation>Verarbeitungsstatus</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Processing time</source>
        <translation>Verarbeitungsdauer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>TQueueRowDelegate</name>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TRemoteField</name>
    <message>
        <source>none (e.g. offsite:backups/laptop)</source>
        <translation>keines (z. B. offsite:backups/laptop)</translation>
    </message>
    <message>
        <source>An rclone remote and a folder on it; every archive this job writes is also copied there, and the same newest archives are kept there.</source>
        <translation>Ein rclone-Remote und ein Ordner darauf; jedes Archiv, das dieser Auftrag schreibt, wird auch dorthin kopiert, und dort werden dieselben neuesten Archive behalten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a remote&apos;s path: a remote&apos;s name, &quot;:&quot; and a folder, e.g. offsite:backups/laptop.</source>
        <translation>„%1“ ist kein Remote-Pfad: der Name eines Remotes, „:“ und ein Ordner, z. B. offsite:backups/laptop.</translation>
    </message>
    <message>
        <source>Looking for rclone&apos;s remotes...</source>
        <translation>Remotes von rclone werden gesucht …</translation>
    </message>
    <message>
        <source>rclone is missing: install the package rclone to copy archives to a remote.</source>
        <translation>rclone fehlt: Installieren Sie das Paket rclone, um Archive auf ein Remote zu kopieren.</translation>
    </message>
    <message>
        <source>rclone could not list its remotes: %1</source>
        <translation>rclone konnte seine Remotes nicht auflisten: %1</translation>
    </message>
    <message>
        <source>rclone knows no remote yet: add one with &quot;rclone config&quot; in a terminal.</source>
        <translation>rclone kennt noch kein Remote: Fügen Sie eines mit „rclone config“ in einem Terminal hinzu.</translation>
    </message>
    <message>
        <source>Add another remote with &quot;rclone config&quot; in a terminal.</source>
        <translation>Ein weiteres Remote fügen Sie mit „rclone config“ in einem Terminal hinzu.</translation>
    </message>
</context>
<context>
    <name>TRunFailureNotice</name>
    <message>
        <source>Backup failed: %1</source>
        <translation>Sicherung fehlgeschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n backups failed</source>
        <translation>
            <numerusform>%n Sicherung fehlgeschlagen</numerusform>
            <numerusform>%n Sicherungen fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Job file: %1
To see it in the window: corvalent %2</source>
        <translation>Auftragsdatei: %1
Im Fenster ansehen: corvalent %2</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>There is no runtime folder of your own (XDG_RUNTIME_DIR) for telling other starts of the program that this one runs: they will open windows of their own.</source>
        <translation>Es gibt keinen eigenen Laufzeitordner (XDG_RUNTIME_DIR), um weiteren Starts des Programms mitzuteilen, dass dieses läuft: sie öffnen eigene Fenster.</translation>
    </message>
    <message>
        <source>Another start of the program holds &quot;%1&quot;: this one runs on its own.</source>
        <translation>Ein anderer Start des Programms hält „%1“: dieser läuft für sich.</translation>
    </message>
    <message>
        <source>Corvalent is running already but did not answer. The job files were not opened.</source>
        <translation>Corvalent läuft bereits, hat aber nicht geantwortet. Die Auftragsdateien wurden nicht geöffnet.</translation>
    </message>
    <message>
        <source>Other starts of the program cannot reach this one (%1): they will open windows of their own.</source>
        <translation>Weitere Starts des Programms erreichen dieses nicht (%1): sie öffnen eigene Fenster.</translation>
    </message>
</context>
<context>
    <name>TSkippedJobsNotice</name>
    <message>
        <source>Close this notice</source>
        <translation>Diesen Hinweis schließen</translation>
    </message>
    <message>
        <source>1 job not run: destination not usable</source>
        <translation>1 Auftrag nicht ausgeführt: Ziel nicht nutzbar</translation>
    </message>
    <message numerus="yes">
        <source>%n jobs not run: destination not usable</source>
        <translation>
            <numerusform>%n Auftrag nicht ausgeführt: Ziel nicht nutzbar</numerusform>
            <numerusform>%n Aufträge nicht ausgeführt: Ziel nicht nutzbar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStagingFolder</name>
    <message>
        <source>The staging folder &quot;%1&quot; could not be recorded (%2): should this program end abruptly, it stays in the destination.</source>
        <translation>Der Zwischenordner „%1“ konnte nicht vermerkt werden (%2): endet dieses Programm abrupt, bleibt er im Ziel.</translation>
    </message>
    <message>
        <source>Left alone: &quot;%1&quot; is named like a staging folder, but no program of this user made it here.</source>
        <translation>Nicht angerührt: „%1“ heißt wie ein Zwischenordner, wurde aber von keinem Programm dieses Benutzers hier angelegt.</translation>
    </message>
</context>
<context>
    <name>TTreeTabSheet</name>
    <message>
        <source>Items to pack:</source>
        <translation>Zu packende Elemente:</translation>
    </message>
    <message>
        <source>Add To Queue</source>
        <translation>Zur Warteschlange hinzufügen</translation>
    </message>
    <message>
        <source>Backup Immediately</source>
        <translation>Sofort sichern</translation>
    </message>
    <message>
        <source>Backup To:</source>
        <translation>Sichern nach:</translation>
    </message>
    <message>
        <source>Backup Whole Group</source>
        <translation>Ganze Gruppe sichern</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Do you want to delete Group: %1? (All items in group will be deleted!)</source>
        <translation>Soll die Gruppe %1 gelöscht werden? (Alle Einträge der Gruppe werden gelöscht!)</translation>
    </message>
    <message>
        <source>Do you want to delete Item: %1?</source>
        <translation>Soll der Eintrag %1 gelöscht werden?</translation>
    </message>
    <message>
        <source>Target node cannot be a child node of the node to be moved.</source>
        <translation>Das Ziel kann nicht unterhalb des zu verschiebenden Eintrags liegen.</translation>
    </message>
    <message>
        <source>Backup jobs</source>
        <translation>Sicherungsaufträge</translation>
    </message>
    <message>
        <source>Groups and backup jobs of this job file; checked jobs are backed up. Space checks the current job, the menu key opens its commands.</source>
        <translation>Gruppen und Sicherungsaufträge dieser Auftragsdatei; angehakte Aufträge werden gesichert. Die Leertaste hakt den aktuellen Auftrag an, die Menütaste öffnet seine Befehle.</translation>
    </message>
</context>
<context>
    <name>TUserTimers</name>
    <message>
        <source>ended with status %1</source>
        <translation>endete mit Status %1</translation>
    </message>
    <message>
        <source>systemctl could not be run: %1</source>
        <translation>systemctl konnte nicht ausgeführt werden: %1</translation>
    </message>
    <message>
        <source>systemctl --user %1 failed%2</source>
        <translation>systemctl --user %1 fehlgeschlagen%2</translation>
    </message>
    <message>
        <source>systemd-analyze could not be run to check &quot;%1&quot;, and it is none of the forms known here (&quot;daily&quot;, &quot;hourly&quot;, &quot;Mon,Fri *-*-* 02:30&quot;)</source>
        <translation>systemd-analyze konnte zur Prüfung von „%1“ nicht ausgeführt werden, und es ist keine der hier bekannten Formen (&quot;daily&quot;, &quot;hourly&quot;, &quot;Mon,Fri *-*-* 02:30&quot;)</translation>
    </message>
    <message>
        <source>there is no schedule %1</source>
        <translation>es gibt keinen Zeitplan %1</translation>
    </message>
    <message>
        <source>the unit files of %1 could not be removed</source>
        <translation>die Unit-Dateien von %1 konnten nicht entfernt werden</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Donate</source>
        <translation>Spenden</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version %1
Qt %2</source>
        <translation>Version %1
Qt %2</translation>
    </message>
</context>
<context>
    <name>TfrmAddItem</name>
    <message>
        <source>Caption</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Sources To Backup</source>
        <translation>Zu sichernde Quellen</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Add Directory</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Eintrag entfernen</translation>
    </message>
    <message>
        <source>Destination Directory</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>Exclude Files</source>
        <translation>Dateien ausschließen</translation>
    </message>
    <message>
        <source>Keep the newest archives:</source>
        <translation>Neueste Archive behalten:</translation>
    </message>
    <message>
        <source>Build on the previous archive</source>
        <translation>Auf dem vorigen Archiv aufbauen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add Backup Job</source>
        <translation>Sicherungsauftrag hinzufügen</translation>
    </message>
    <message>
        <source>0 (keep all)</source>
        <translation>0 (alle behalten)</translation>
    </message>
    <message>
        <source>Off: every backup of this job reads and packs every file again.</source>
        <translation>Aus: jede Sicherung dieses Auftrags liest und packt jede Datei neu.</translation>
    </message>
    <message>
        <source>The job has no sources: zip would have nothing to pack.</source>
        <translation>Der Auftrag hat keine Quellen: zip hätte nichts zu packen.</translation>
    </message>
    <message>
        <source>The job has no destination folder.</source>
        <translation>Der Auftrag hat keinen Zielordner.</translation>
    </message>
    <message>
        <source>The destination &quot;%1&quot; is a file, not a folder.</source>
        <translation>Das Ziel „%1“ ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>Caption changed to %1: a job needs a caption</source>
        <translation>Bezeichnung in %1 geändert: ein Auftrag braucht eine Bezeichnung</translation>
    </message>
    <message>
        <source>Caption changed to %1: %2 exists</source>
        <translation>Bezeichnung in %1 geändert: %2 gibt es schon</translation>
    </message>
    <message>
        <source>Caption changed to %1: a caption cannot hold \ / : * ? &lt; &gt; | , &quot; or control characters</source>
        <translation>Bezeichnung in %1 geändert: eine Bezeichnung darf kein \ / : * ? &lt; &gt; | , &quot; und keine Steuerzeichen enthalten</translation>
    </message>
    <message>
        <source>Save the job all the same?</source>
        <translation>Den Auftrag trotzdem speichern?</translation>
    </message>
    <message>
        <source>Also copy to:</source>
        <translation>Auch kopieren nach:</translation>
    </message>
</context>
<context>
    <name>TfrmArchives</name>
    <message numerus="yes">
        <source>
… and %n more</source>
        <translation>
            <numerusform>
… und %n weiterer</numerusform>
            <numerusform>
… und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Archives of a job - %1</source>
        <translation>Archive eines Auftrags – %1</translation>
    </message>
    <message>
        <source>A file name or pattern (*.odt, report-??.txt, docs/*.txt)</source>
        <translation>Ein Dateiname oder Muster (*.odt, bericht-??.txt, docs/*.txt)</translation>
    </message>
    <message>
        <source>&amp;Find versions</source>
        <translation>Versionen &amp;suchen</translation>
    </message>
    <message>
        <source>Archive date</source>
        <translation>Archivdatum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&amp;Restore to a new folder…</source>
        <translation>In neuen Ordner &amp;wiederherstellen …</translation>
    </message>
    <message>
        <source>Restore the selected entries (or the whole archive) into a new folder</source>
        <translation>Die ausgewählten Einträge (oder das ganze Archiv) in einen neuen Ordner wiederherstellen</translation>
    </message>
    <message>
        <source>Restore &amp;missing files</source>
        <translation>&amp;Fehlende Dateien wiederherstellen</translation>
    </message>
    <message>
        <source>Put the selected entries back where they were, only where nothing stands there now</source>
        <translation>Die ausgewählten Einträge an ihren alten Platz zurücklegen, nur wo dort jetzt nichts liegt</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>Read every entry of the selected archives and compare its CRC</source>
        <translation>Jeden Eintrag der ausgewählten Archive lesen und seine CRC vergleichen</translation>
    </message>
    <message>
        <source>Check &amp;all</source>
        <translation>&amp;Alle prüfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Archives, newest first:</source>
        <translation>Archive, neueste zuerst:</translation>
    </message>
    <message>
        <source>Find a file:</source>
        <translation>Datei suchen:</translation>
    </message>
    <message>
        <source>No archive of this job was found in %1.</source>
        <translation>In %1 wurde kein Archiv dieses Auftrags gefunden.</translation>
    </message>
    <message>
        <source>Entries:</source>
        <translation>Einträge:</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation>Das Lesen von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Entries of %1:</source>
        <translation>Einträge von %1:</translation>
    </message>
    <message>
        <source>Entries of %1 (it could not be read to its end: %2):</source>
        <translation>Einträge von %1 (es konnte nicht bis zum Ende gelesen werden: %2):</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; is in the job&apos;s archives.</source>
        <translation>Keine Datei, auf die „%1“ passt, ist in den Archiven des Auftrags.</translation>
    </message>
    <message>
        <source>Versions of files matching &quot;%1&quot;: %2. Pick one to select it.</source>
        <translation>Versionen der Dateien, auf die „%1“ passt: %2. Eine wählen, um sie auszuwählen.</translation>
    </message>
    <message>
        <source>No entry is selected. Restore the whole archive?</source>
        <translation>Kein Eintrag ist ausgewählt. Das ganze Archiv wiederherstellen?</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore into the new folder:</source>
        <translation>In den neuen Ordner wiederherstellen:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Put every file of the archive back where it was, wherever nothing stands there now? Nothing that exists is replaced.</source>
        <translation>Jede Datei des Archivs an ihren alten Platz zurücklegen, wo dort jetzt nichts liegt? Nichts Vorhandenes wird ersetzt.</translation>
    </message>
    <message>
        <source>Put the selected entries (%1) back where they were, wherever nothing stands there now? Nothing that exists is replaced.</source>
        <translation>Die ausgewählten Einträge (%1) an ihren alten Platz zurücklegen, wo dort jetzt nichts liegt? Nichts Vorhandenes wird ersetzt.</translation>
    </message>
    <message>
        <source>Restoring from %1 into %2…</source>
        <translation>Wiederherstellen aus %1 nach %2 …</translation>
    </message>
    <message>
        <source>Restore into %1: %2</source>
        <translation>Wiederherstellung nach %1: %2</translation>
    </message>
    <message>
        <source>Checking archives: %1…</source>
        <translation>Archive werden geprüft: %1 …</translation>
    </message>
    <message>
        <source>Archives checked: %1 of %2; damaged: %3.</source>
        <translation>Archive geprüft: %1 von %2; beschädigt: %3.</translation>
    </message>
    <message>
        <source>Entries of the selected archive</source>
        <translation>Einträge des ausgewählten Archivs</translation>
    </message>
    <message>
        <source>The archives at %1 could not be listed: %2</source>
        <translation>Die Archive auf %1 konnten nicht aufgelistet werden: %2</translation>
    </message>
</context>
<context>
    <name>TfrmContact</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contact info</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>If you have any questions or ideas how to improve <byte value="xd"/>
this program, please feel free to contact the autor:</source>
        <translation>Wenn Sie Fragen oder Ideen zur Verbesserung
dieses Programms haben, schreiben Sie gern dem Autor:</translation>
    </message>
    <message>
        <source>or visit the webpage:</source>
        <translation>oder besuchen Sie die Webseite:</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>Zalohy (*.zal)</source>
        <translation>Auftragsdateien (*.zal)</translation>
    </message>
    <message>
        <source>Vsetky subory (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>The folder could not be opened: no program to show folders was found, or it failed.
It is &quot;%1&quot;.</source>
        <translation>Der Ordner konnte nicht geöffnet werden: kein Programm zum Anzeigen von Ordnern wurde gefunden, oder es ist fehlgeschlagen.
Es ist „%1“.</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.<byte value="xd"/>
Program halted</source>
        <translation>Das Packprogramm wurde nicht gefunden. Das Programm muss neu installiert werden.
Programm angehalten</translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2</source>
        <translation>Die Einstellungen konnten nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; changed, save?</source>
        <translation>Die Datei „%1“ wurde geändert. Speichern?</translation>
    </message>
    <message>
        <source>Some files are backuping, it is not save to close program now<byte value="xd"/>
Exit anyway?</source>
        <translation>Es werden gerade Dateien gesichert; das Programm jetzt zu schließen ist nicht sicher.
Trotzdem beenden?</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.</source>
        <translation>Das Packprogramm wurde nicht gefunden. Das Programm muss neu installiert werden.</translation>
    </message>
    <message>
        <source>The job file holds no backup job.</source>
        <translation>Die Auftragsdatei enthält keinen Sicherungsauftrag.</translation>
    </message>
    <message>
        <source>No job is checked. Tick the jobs to back up, or choose Total Backup for all of them.</source>
        <translation>Kein Auftrag ist angehakt. Haken Sie die zu sichernden Aufträge an, oder wählen Sie Komplettsicherung für alle.</translation>
    </message>
    <message>
        <source>Do you want to abort?</source>
        <translation>Wollen Sie abbrechen?</translation>
    </message>
    <message>
        <source>&lt;No USB Devices Present&gt;</source>
        <translation>&lt;Keine USB-Geräte vorhanden&gt;</translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) need attention</source>
        <translation>
            <numerusform>%n Auftrag braucht Aufmerksamkeit</numerusform>
            <numerusform>%n Aufträge brauchen Aufmerksamkeit</numerusform>
        </translation>
    </message>
    <message>
        <source>Select a job first: its archives are shown.</source>
        <translation>Wählen Sie zuerst einen Auftrag: seine Archive werden angezeigt.</translation>
    </message>
    <message>
        <source>The manual could not be opened: no program to show PDF files was found.
It is the file &quot;%1&quot;.</source>
        <translation>Das Handbuch konnte nicht geöffnet werden: kein Programm zum Anzeigen von PDF-Dateien wurde gefunden.
Es ist die Datei „%1“.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create new job file</source>
        <translation>Neue Auftragsdatei anlegen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open job file</source>
        <translation>Auftragsdatei öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save job file</source>
        <translation>Auftragsdatei speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close job file</source>
        <translation>Auftragsdatei schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close Application</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>&amp;Add Item</source>
        <translation>Eintrag &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add backup job</source>
        <translation>Sicherungsauftrag hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Copy Item</source>
        <translation>Eintrag &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy selected backup job</source>
        <translation>Ausgewählten Sicherungsauftrag kopieren</translation>
    </message>
    <message>
        <source>&amp;Edit Item</source>
        <translation>Eintrag &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Edit selected backup job</source>
        <translation>Ausgewählten Sicherungsauftrag bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>Eintrag &amp;löschen</translation>
    </message>
    <message>
        <source>Delete selected backup job</source>
        <translation>Ausgewählten Sicherungsauftrag löschen</translation>
    </message>
    <message>
        <source>Add &amp;Group</source>
        <translation>&amp;Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Run Backup</source>
        <translation>Sicherung &amp;starten</translation>
    </message>
    <message>
        <source>Buckup checked jobs</source>
        <translation>Angehakte Aufträge sichern</translation>
    </message>
    <message>
        <source>&amp;Backup To</source>
        <translation>Sichern &amp;nach</translation>
    </message>
    <message>
        <source>&amp;Total Backup</source>
        <translation>&amp;Komplettsicherung</translation>
    </message>
    <message>
        <source>&amp;Standard Destination</source>
        <translation>&amp;Standardziel</translation>
    </message>
    <message>
        <source>St&amp;op Backup</source>
        <translation>Sicherung a&amp;bbrechen</translation>
    </message>
    <message>
        <source>Stop backuping</source>
        <translation>Sicherung abbrechen</translation>
    </message>
    <message>
        <source>&amp;Pause Backup</source>
        <translation>Sicherung &amp;pausieren</translation>
    </message>
    <message>
        <source>Pause backuping</source>
        <translation>Sicherung pausieren</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>&amp;Donate</source>
        <translation>S&amp;penden</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Spenden</translation>
    </message>
    <message>
        <source>&amp;Program Using</source>
        <translation>&amp;Bedienung</translation>
    </message>
    <message>
        <source>&amp;Contact</source>
        <translation>&amp;Kontakt</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über …</translation>
    </message>
    <message>
        <source>&amp;Schedule…</source>
        <translation>&amp;Zeitplan …</translation>
    </message>
    <message>
        <source>Back up the job file at set times</source>
        <translation>Die Auftragsdatei zu festen Zeiten sichern</translation>
    </message>
    <message>
        <source>&amp;Archives…</source>
        <translation>&amp;Archive …</translation>
    </message>
    <message>
        <source>The selected job&apos;s archives: find a file&apos;s versions, restore, check</source>
        <translation>Die Archive des ausgewählten Auftrags: Versionen einer Datei finden, wiederherstellen, prüfen</translation>
    </message>
    <message>
        <source>The archives of this row&apos;s job</source>
        <translation>Die Archive des Auftrags dieser Zeile</translation>
    </message>
    <message>
        <source>&amp;Clear finished rows</source>
        <translation>Beendete Zeilen &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove the rows of ended runs from the queue</source>
        <translation>Die Zeilen beendeter Läufe aus der Warteschlange entfernen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>(Empty)</source>
        <translation>(Leer)</translation>
    </message>
    <message>
        <source>&amp;Processing</source>
        <translation>&amp;Verarbeitung</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>To begin, create a job file and add backup jobs to it, or open a job file.
Job files (.zal) dropped on this window open too.</source>
        <translation>Legen Sie zu Beginn eine Auftragsdatei an und fügen Sie Sicherungsaufträge hinzu, oder öffnen Sie eine Auftragsdatei.
Auf dieses Fenster gezogene Auftragsdateien (.zal) werden ebenfalls geöffnet.</translation>
    </message>
    <message>
        <source>&amp;New job file</source>
        <translation>&amp;Neue Auftragsdatei</translation>
    </message>
    <message>
        <source>&amp;Open job file...</source>
        <translation>Auftragsdatei ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Run Backup</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Pause Backup</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Stop Backup</source>
        <translation>Abbrechen</translation>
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
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>The most used commands; all of them are in the menus too</source>
        <translation>Die meistgenutzten Befehle; alle stehen auch in den Menüs</translation>
    </message>
    <message>
        <source>Job files</source>
        <translation>Auftragsdateien</translation>
    </message>
    <message>
        <source>One tab for each open job file</source>
        <translation>Ein Reiter je geöffneter Auftragsdatei</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Show console while backuping</source>
        <translation>Konsole während der Sicherung anzeigen</translation>
    </message>
    <message>
        <source>Test each archive after packing</source>
        <translation>Jedes Archiv nach dem Packen prüfen</translation>
    </message>
    <message>
        <source>Store files that are already compressed as they are</source>
        <translation>Bereits komprimierte Dateien unverändert speichern</translation>
    </message>
    <message>
        <source>The language changes when the program is started again.</source>
        <translation>Die Sprache wechselt beim nächsten Start des Programms.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>program and arguments</source>
        <translation>Programm und Argumente</translation>
    </message>
    <message>
        <source>Run before each backup:</source>
        <translation>Vor jeder Sicherung ausführen:</translation>
    </message>
    <message>
        <source>Run after each backup:</source>
        <translation>Nach jeder Sicherung ausführen:</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Started directly, without a shell: blanks separate the words, double quotes keep a word with blanks together. A failing command before a backup stops that job. Each gets CORVALENT_CAPTION, CORVALENT_JOB_FILE, CORVALENT_ARCHIVE, and after the backup CORVALENT_OUTCOME (ok, failed, not-started, aborted) and CORVALENT_STATUS.</source>
        <translation>Direkt gestartet, ohne Shell: Leerzeichen trennen die Wörter, doppelte Anführungszeichen halten ein Wort mit Leerzeichen zusammen. Schlägt der Befehl vor einer Sicherung fehl, wird dieser Auftrag nicht ausgeführt. Jeder erhält CORVALENT_CAPTION, CORVALENT_JOB_FILE, CORVALENT_ARCHIVE und nach der Sicherung CORVALENT_OUTCOME (ok, failed, not-started, aborted) und CORVALENT_STATUS.</translation>
    </message>
    <message>
        <source>Count of threads running at once:</source>
        <translation>Anzahl gleichzeitiger Sicherungen:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Kompression:</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Am schnellsten</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>Am kleinsten</translation>
    </message>
    <message>
        <source>Read every file again after</source>
        <translation>Jede Datei neu lesen nach</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tagen</translation>
    </message>
    <message>
        <source>A repeat backup takes the files whose size and time are unchanged from the job&apos;s previous archive. 0: never read every file again on purpose.</source>
        <translation>Eine wiederholte Sicherung übernimmt Dateien mit unveränderter Größe und Zeit aus dem vorigen Archiv des Auftrags. 0: nie absichtlich jede Datei neu lesen.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Backup Engine</source>
        <translation>Sicherungsmodul</translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
</context>
<context>
    <name>TfrmSchedule</name>
    <message>
        <source>No systemd user session is running, so nothing can be scheduled from here.</source>
        <translation>Es läuft keine systemd-Benutzersitzung, daher kann von hier aus nichts eingeplant werden.</translation>
    </message>
    <message>
        <source>The checked jobs</source>
        <translation>Die angehakten Aufträge</translation>
    </message>
    <message>
        <source>All jobs</source>
        <translation>Alle Aufträge</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Einplanen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>On these weekdays</source>
        <translation>An diesen Wochentagen</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>at</source>
        <translation>um</translation>
    </message>
    <message>
        <source>Job file:</source>
        <translation>Auftragsdatei:</translation>
    </message>
    <message>
        <source>Back up:</source>
        <translation>Sichern:</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>Wann:</translation>
    </message>
    <message>
        <source>Job file</source>
        <translation>Auftragsdatei</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Next run</source>
        <translation>Nächster Lauf</translation>
    </message>
    <message>
        <source>Schedules:</source>
        <translation>Zeitpläne:</translation>
    </message>
    <message>
        <source>(save the job file first)</source>
        <translation>(zuerst die Auftragsdatei speichern)</translation>
    </message>
    <message>
        <source>No crontab line can be given either: %1.</source>
        <translation>Auch eine crontab-Zeile ist nicht möglich: %1.</translation>
    </message>
    <message>
        <source>Not scheduled: %1</source>
        <translation>Nicht eingeplant: %1</translation>
    </message>
    <message>
        <source>This line in your crontab (crontab -e) runs the same backups:</source>
        <translation>Diese Zeile in Ihrer crontab (crontab -e) führt dieselben Sicherungen aus:</translation>
    </message>
    <message>
        <source>Scheduled. The runs&apos; output: journalctl --user -u %1.service</source>
        <translation>Eingeplant. Ausgabe der Läufe: journalctl --user -u %1.service</translation>
    </message>
    <message>
        <source>Not scheduled: </source>
        <translation>Nicht eingeplant: </translation>
    </message>
    <message>
        <source>Removed the schedule of </source>
        <translation>Zeitplan entfernt: </translation>
    </message>
    <message>
        <source>Not removed: </source>
        <translation>Nicht entfernt: </translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>Crontab line</source>
        <translation>crontab-Zeile</translation>
    </message>
</context>
</TS>
