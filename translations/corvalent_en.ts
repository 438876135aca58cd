<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ArchiveHandle</name>
    <message>
        <source>the archive cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArchiveRestore</name>
    <message>
        <source>an empty name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an absolute name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a name that leads out of the folder (&quot;..&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a name through the link &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written, %2 skipped (already there), %3 refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refused: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in the archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled: nothing more was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entries declare %1 bytes, and only %2 are free in &quot;%3&quot;; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neither a file, a folder nor a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a hard link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk would fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only partly written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only partly written: cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>damaged, only partly written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopCommandLine</name>
    <message>
        <source>Keeps backup jobs in job files and packs every checked job into a dated ZIP archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job files (.zal) to open, each in a tab; of the window already open when the program runs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message>
        <source>Removable Disk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>larger than %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 sections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backs up the checked jobs of a job file, each to its own destination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take every job, checked or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every archive to DIR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runs at once (default: CountOfProcessesAtOnce, else 3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print each job&apos;s zip command, ready for a shell; create and run nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the job file as read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every file again: build no archive on the job&apos;s previous one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have zip test each archive (-T), whatever the settings say.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the newest N archives of each job, whatever the job says (0 keeps all).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression: 1 fastest, 6 normal, 9 smallest, whatever the settings say.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run the job file at WHEN through a systemd user timer (a calendar expression as OnCalendar= takes it, e.g. daily or &quot;*-*-* 02:30:00&quot;); with --all every job, else the checked ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the job file&apos;s schedule (timer and service).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the schedules with their next run; takes no job file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job file (.zal).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--schedule, --unschedule, --schedules and --status exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--schedules takes no job file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exactly one job file is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--dry-run and --list exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--to needs a directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keep needs a whole number of 0 or more, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--level needs 1, 6 or 9, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--jobs needs a whole number, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the schedule of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no such job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not scheduled: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No systemd user session answers (%1); nothing was scheduled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No crontab line can be given either: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no crontab form; cron takes e.g. &quot;30 2 * * *&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same schedule as a crontab line (crontab -e):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled %1 at %2 as %3.timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its runs&apos; output: journalctl --user -u %1.service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping: waiting jobs are aborted, started runs finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping now: running jobs are ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: destination not usable: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the archive was written with every file that could be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup failed: the job file could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no job is selected; --all takes every job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup failed: the packer is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no job has the caption &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--archives takes a job file and, optionally, a job&apos;s caption.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--find takes a job file and a file name or pattern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a pattern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--restore takes an archive, a target folder and, optionally, the entries to restore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check takes a job file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--find JOBFILE PATTERN: list every version of the files matching PATTERN (a name or a wildcard; with a &quot;/&quot; it matches the whole path) in the jobs&apos; archives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check JOBFILE: read every entry of the jobs&apos; archives and compare its CRC; the results are kept for --archives and the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --check: check only the N archives checked longest ago.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--archives, --find, --restore and --check exclude each other and take no other option but --oldest with --check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--oldest needs --check and a whole number of 0 or more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--restore ARCHIVE TARGET [ENTRY...]: restore the archive (or just the ENTRY names given; a folder takes what is under it) into TARGET, never replacing anything there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also copy each archive with rclone to REMOTE:PATH (a remote of &quot;rclone config&quot;), and keep the same newest N there, whatever the jobs say.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy no archive to a remote, whatever the jobs say.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--copy-to and --no-copy exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--copy-to needs a remote&apos;s path, REMOTE:PATH with a remote of &quot;rclone config&quot;, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--archives JOBFILE [CAPTION]: list the archives of the file&apos;s jobs (of the job CAPTION), newest first, then those at a job&apos;s remote: caption, date, size, entries, last check, path.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected end of zip file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a generic error in the zipfile format was detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip was unable to allocate memory for one or more buffers during program initialization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a severe error in the zipfile format was detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid comment format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip -T failed or out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the user aborted zip prematurely with CTRL-C (or similar)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip encountered an error while using a temp file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read or seek error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip has nothing to do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing or empty zip file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error writing to a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip was unable to create a file to write to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad command line parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip could not open a specified file to read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pending...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>processing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not started: %1 could not be started (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no private folder could be made in &quot;%1&quot; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the staging folder &quot;%1&quot; cannot be recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: nothing was packed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1 crashed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1 ended with the unknown exit status %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: the previous archive &quot;%1&quot; could not be copied to &quot;%2&quot; (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1 ended without writing the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1; the archive was kept as &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1, and the archive could not be kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, so the archive is &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zip could not build on the previous archive &quot;%1&quot; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, so every file was read again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 entry packed anew, %1 taken from the previous archive &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries packed anew, %2 taken from the previous archive &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the previous archive &quot;%1&quot; could not be opened (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the previous archive &quot;%1&quot; is not a whole ZIP archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 entry not packed: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries not packed, the first %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 special file (FIFO, socket, device) left out: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 special files (FIFO, socket, device) left out: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 old archive removed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 old archives removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>old archives not removed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be used (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; and the %2 later free names tried were taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the command run before each backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the command run after each backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>was ended by a signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ended with exit status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be started (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be started (no program is named)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No destination folder is given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist and could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: no file could be created in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>destination not usable: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty exclusion pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; would be read by zip as an option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; would be read by zip as a list of names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last run failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last run did not start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>overdue: no backup since %1 (scheduled %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>overdue: no backup since it was scheduled on %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2) %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no pipe for the output of %1 could be made (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 old archive removed at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 old archives removed at %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>old archives not removed at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, copied to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: copy failed: %1; the archive stays at &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TArchiveEntryModel</name>
    <message>
        <source>%1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TArchiveListModel</name>
    <message>
        <source>never checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAMAGED, %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAttentionMonitor</name>
    <message>
        <source>Last backup: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backup recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last run failed at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last run did not start at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last run aborted at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs attention: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TJobDocument</name>
    <message>
        <source>Caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items To Pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TJobNodeDelegate</name>
    <message numerus="yes">
        <source>%n job(s) inside need attention</source>
        <translation>
            <numerusform>%n job inside needs attention</numerusform>
            <numerusform>%n jobs inside need attention</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TJobTree</name>
    <message>
        <source>Backup</source>
        <translation>Back Up</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open destination folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One row for each backup run, with its status and progress; the menu key opens the row&apos;s commands.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOutputDock</name>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQueueEndNotice</name>
    <message>
        <source>Backup finished: %1 OK, %2 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQueueModel</name>
    <message>
        <source>Caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items To Pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing time</source>
        <translation>Processing Time</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQueueRowDelegate</name>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRemoteField</name>
    <message>
        <source>none (e.g. offsite:backups/laptop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An rclone remote and a folder on it; every archive this job writes is also copied there, and the same newest archives are kept there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a remote&apos;s path: a remote&apos;s name, &quot;:&quot; and a folder, e.g. offsite:backups/laptop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for rclone&apos;s remotes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rclone is missing: install the package rclone to copy archives to a remote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rclone could not list its remotes: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rclone knows no remote yet: add one with &quot;rclone config&quot; in a terminal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add another remote with &quot;rclone config&quot; in a terminal.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRunFailureNotice</name>
    <message>
        <source>Backup failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n backups failed</source>
        <translation>
            <numerusform>%n backup failed</numerusform>
            <numerusform>%n backups failed</numerusform>
        </translation>
    </message>
    <message>
        <source>Job file: %1
To see it in the window: corvalent %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>There is no runtime folder of your own (XDG_RUNTIME_DIR) for telling other starts of the program that this one runs: they will open windows of their own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another start of the program holds &quot;%1&quot;: this one runs on its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvalent is running already but did not answer. The job files were not opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other starts of the program cannot reach this one (%1): they will open windows of their own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSkippedJobsNotice</name>
    <message>
        <source>Close this notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 job not run: destination not usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n jobs not run: destination not usable</source>
        <translation>
            <numerusform>%n job not run: destination not usable</numerusform>
            <numerusform>%n jobs not run: destination not usable</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStagingFolder</name>
    <message>
        <source>The staging folder &quot;%1&quot; could not be recorded (%2): should this program end abruptly, it stays in the destination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left alone: &quot;%1&quot; is named like a staging folder, but no program of this user made it here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTreeTabSheet</name>
    <message>
        <source>Items to pack:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add To Queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Immediately</source>
        <translation>Back Up Immediately</translation>
    </message>
    <message>
        <source>Backup To:</source>
        <translation>Back Up To:</translation>
    </message>
    <message>
        <source>Backup Whole Group</source>
        <translation>Back Up Whole Group</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete Group: %1? (All items in group will be deleted!)</source>
        <translation>Do you want to delete the group %1? (All items in the group will be deleted!)</translation>
    </message>
    <message>
        <source>Do you want to delete Item: %1?</source>
        <translation>Do you want to delete the item %1?</translation>
    </message>
    <message>
        <source>Target node cannot be a child node of the node to be moved.</source>
        <translation>A group cannot be moved into itself or into one of its own groups.</translation>
    </message>
    <message>
        <source>Backup jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups and backup jobs of this job file; checked jobs are backed up. Space checks the current job, the menu key opens its commands.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUserTimers</name>
    <message>
        <source>ended with status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>systemctl could not be run: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>systemctl --user %1 failed%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>systemd-analyze could not be run to check &quot;%1&quot;, and it is none of the forms known here (&quot;daily&quot;, &quot;hourly&quot;, &quot;Mon,Fri *-*-* 02:30&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no schedule %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the unit files of %1 could not be removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Donate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1
Qt %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAddItem</name>
    <message>
        <source>Caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sources To Backup</source>
        <translation>Sources to Back Up</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the newest archives:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build on the previous archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add Backup Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 (keep all)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off: every backup of this job reads and packs every file again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job has no sources: zip would have nothing to pack.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job has no destination folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The destination &quot;%1&quot; is a file, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption changed to %1: a job needs a caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption changed to %1: %2 exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption changed to %1: a caption cannot hold \ / : * ? &lt; &gt; | , &quot; or control characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the job all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also copy to:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmArchives</name>
    <message numerus="yes">
        <source>
… and %n more</source>
        <translation>
            <numerusform>
… and %n more</numerusform>
            <numerusform>
… and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>Archives of a job - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file name or pattern (*.odt, report-??.txt, docs/*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore to a new folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the selected entries (or the whole archive) into a new folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore &amp;missing files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the selected entries back where they were, only where nothing stands there now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every entry of the selected archives and compare its CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives, newest first:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No archive of this job was found in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries of %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries of %1 (it could not be read to its end: %2):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; is in the job&apos;s archives.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versions of files matching &quot;%1&quot;: %2. Pick one to select it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entry is selected. Restore the whole archive?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore into the new folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put every file of the archive back where it was, wherever nothing stands there now? Nothing that exists is replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the selected entries (%1) back where they were, wherever nothing stands there now? Nothing that exists is replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring from %1 into %2…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore into %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking archives: %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives checked: %1 of %2; damaged: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries of the selected archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archives at %1 could not be listed: %2</source>
        <translation type="unfinished"></translation>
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
        <translation>Contact Information</translation>
    </message>
    <message>
        <source>If you have any questions or ideas how to improve <byte value="xd"/>
this program, please feel free to contact the autor:</source>
        <translation>If you have any questions or ideas on how to improve
this program, please feel free to contact the author:</translation>
    </message>
    <message>
        <source>or visit the webpage:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>Zalohy (*.zal)</source>
        <translation>Job files (*.zal)</translation>
    </message>
    <message>
        <source>Vsetky subory (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>The folder could not be opened: no program to show folders was found, or it failed.
It is &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.<byte value="xd"/>
Program halted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%1&quot; changed, save?</source>
        <translation>The file &quot;%1&quot; has changed. Save it?</translation>
    </message>
    <message>
        <source>Some files are backuping, it is not save to close program now<byte value="xd"/>
Exit anyway?</source>
        <translation>Some files are being backed up; it is not safe to close the program now.
Exit anyway?</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job file holds no backup job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No job is checked. Tick the jobs to back up, or choose Total Backup for all of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to abort?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;No USB Devices Present&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) need attention</source>
        <translation>
            <numerusform>%n job needs attention</numerusform>
            <numerusform>%n jobs need attention</numerusform>
        </translation>
    </message>
    <message>
        <source>Select a job first: its archives are shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The manual could not be opened: no program to show PDF files was found.
It is the file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add backup job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy selected backup job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit selected backup job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected backup job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buckup checked jobs</source>
        <translation>Back up checked jobs</translation>
    </message>
    <message>
        <source>&amp;Backup To</source>
        <translation>&amp;Back Up To</translation>
    </message>
    <message>
        <source>&amp;Total Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Standard Destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St&amp;op Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop backuping</source>
        <translation>Stop the backup</translation>
    </message>
    <message>
        <source>&amp;Pause Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause backuping</source>
        <translation>Pause the backup</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Donate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Program Using</source>
        <translation>&amp;User Manual</translation>
    </message>
    <message>
        <source>&amp;Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Schedule…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back up the job file at set times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Archives…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected job&apos;s archives: find a file&apos;s versions, restore, check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archives of this row&apos;s job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear finished rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the rows of ended runs from the queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To begin, create a job file and add backup jobs to it, or open a job file.
Job files (.zal) dropped on this window open too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open job file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Backup</source>
        <translation>Run Backup</translation>
    </message>
    <message>
        <source>Pause Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The most used commands; all of them are in the menus too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One tab for each open job file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Show console while backuping</source>
        <translation>Show the console while backing up</translation>
    </message>
    <message>
        <source>Test each archive after packing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store files that are already compressed as they are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language changes when the program is started again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>program and arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run before each backup:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run after each backup:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Started directly, without a shell: blanks separate the words, double quotes keep a word with blanks together. A failing command before a backup stops that job. Each gets CORVALENT_CAPTION, CORVALENT_JOB_FILE, CORVALENT_ARCHIVE, and after the backup CORVALENT_OUTCOME (ok, failed, not-started, aborted) and CORVALENT_STATUS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count of threads running at once:</source>
        <translation>Backups running at once:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every file again after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A repeat backup takes the files whose size and time are unchanged from the job&apos;s previous archive. 0: never read every file again on purpose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmSchedule</name>
    <message>
        <source>No systemd user session is running, so nothing can be scheduled from here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The checked jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On these weekdays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back up:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedules:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(save the job file first)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No crontab line can be given either: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not scheduled: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This line in your crontab (crontab -e) runs the same backups:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled. The runs&apos; output: journalctl --user -u %1.service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not scheduled: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the schedule of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not removed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crontab line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
