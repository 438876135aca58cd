<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ArchiveHandle</name>
    <message>
        <source>the archive cannot be read</source>
        <translation>l&apos;archive ne peut pas être lue</translation>
    </message>
</context>
<context>
    <name>ArchiveRestore</name>
    <message>
        <source>an empty name</source>
        <translation>un nom vide</translation>
    </message>
    <message>
        <source>an absolute name</source>
        <translation>un nom absolu</translation>
    </message>
    <message>
        <source>a name that leads out of the folder (&quot;..&quot;)</source>
        <translation>un nom qui sort du dossier («&#xa0;..&#xa0;»)</translation>
    </message>
    <message>
        <source>a name through the link &quot;%1&quot;</source>
        <translation>un nom passant par le lien «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 written, %2 skipped (already there), %3 refused</source>
        <translation>%1 écrits, %2 ignorés (déjà présents), %3 refusés</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>ignoré&#xa0;: %1</translation>
    </message>
    <message>
        <source>refused: %1: %2</source>
        <translation>refusé&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>not in the archive: %1</source>
        <translation>absent de l&apos;archive&#xa0;: %1</translation>
    </message>
    <message>
        <source>cancelled: nothing more was written</source>
        <translation>annulé&#xa0;: rien de plus n&apos;a été écrit</translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation>arrêté&#xa0;: %1</translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation>rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>the entries declare %1 bytes, and only %2 are free in &quot;%3&quot;; nothing was written</source>
        <translation>les entrées déclarent %1 octets et seuls %2 sont libres dans «&#xa0;%3&#xa0;»&#xa0;; rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>neither a file, a folder nor a link</source>
        <translation>ni un fichier, ni un dossier, ni un lien</translation>
    </message>
    <message>
        <source>a hard link</source>
        <translation>un lien physique</translation>
    </message>
    <message>
        <source>the disk would fill</source>
        <translation>le disque serait plein</translation>
    </message>
    <message>
        <source>only partly written</source>
        <translation>écrit en partie seulement</translation>
    </message>
    <message>
        <source>only partly written: cancelled</source>
        <translation>écrit en partie seulement&#xa0;: annulé</translation>
    </message>
    <message>
        <source>damaged, only partly written: %1</source>
        <translation>endommagé, écrit en partie seulement&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>DesktopCommandLine</name>
    <message>
        <source>Keeps backup jobs in job files and packs every checked job into a dated ZIP archive.</source>
        <translation>Gère les tâches de sauvegarde dans des fichiers de tâches et archive chaque tâche cochée dans une archive ZIP datée.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Afficher la version.</translation>
    </message>
    <message>
        <source>Job files (.zal) to open, each in a tab; of the window already open when the program runs.</source>
        <translation>Fichiers de tâches (.zal) à ouvrir, chacun dans un onglet&#xa0;; dans la fenêtre déjà ouverte si le programme tourne déjà.</translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message>
        <source>Removable Disk</source>
        <translation>Support amovible</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>larger than %1</source>
        <translation>plus grand que %1</translation>
    </message>
    <message>
        <source>more than %1 sections</source>
        <translation>plus de %1 sections</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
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
        <translation>Codes de retour&#xa0;:
  0    chaque tâche choisie a écrit son archive
  1    une tâche a échoué ou sa destination était inutilisable (--dry-run&#xa0;:
       une tâche ne démarrerait pas)
  2    erreur d&apos;utilisation, ou le fichier de tâches n&apos;a pas pu être lu
  3    zip.exe manque dans le dossier du programme
  4    aucune tâche n&apos;est choisie (--all prend toutes les tâches)
  130  arrêté par un second SIGINT ou SIGTERM&#xa0;; les zip en cours ont été arrêtés
Avec --status&#xa0;: 0 aucune tâche ne demande attention, 1 une tâche demande
attention, 2 le fichier de tâches n&apos;a pas pu être lu.
</translation>
    </message>
    <message>
        <source>Backs up the checked jobs of a job file, each to its own destination.</source>
        <translation>Sauvegarde les tâches cochées d&apos;un fichier de tâches, chacune vers sa propre destination.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Afficher la version.</translation>
    </message>
    <message>
        <source>Take every job, checked or not.</source>
        <translation>Prendre toutes les tâches, cochées ou non.</translation>
    </message>
    <message>
        <source>Send every archive to DIR.</source>
        <translation>Écrire chaque archive dans DIR.</translation>
    </message>
    <message>
        <source>Runs at once (default: CountOfProcessesAtOnce, else 3).</source>
        <translation>Exécutions simultanées (par défaut&#xa0;: CountOfProcessesAtOnce, sinon 3).</translation>
    </message>
    <message>
        <source>Print each job&apos;s zip command, ready for a shell; create and run nothing.</source>
        <translation>Afficher la commande zip de chaque tâche, prête pour un shell&#xa0;; ne rien créer ni exécuter.</translation>
    </message>
    <message>
        <source>Print the job file as read.</source>
        <translation>Afficher le fichier de tâches tel qu&apos;il a été lu.</translation>
    </message>
    <message>
        <source>Read every file again: build no archive on the job&apos;s previous one.</source>
        <translation>Relire chaque fichier&#xa0;: ne construire aucune archive sur la précédente de la tâche.</translation>
    </message>
    <message>
        <source>Have zip test each archive (-T), whatever the settings say.</source>
        <translation>Faire tester chaque archive par zip (-T), quels que soient les réglages.</translation>
    </message>
    <message>
        <source>Keep the newest N archives of each job, whatever the job says (0 keeps all).</source>
        <translation>Garder les N archives les plus récentes de chaque tâche, quoi qu&apos;en dise la tâche (0 les garde toutes).</translation>
    </message>
    <message>
        <source>Compression: 1 fastest, 6 normal, 9 smallest, whatever the settings say.</source>
        <translation>Compression&#xa0;: 1 la plus rapide, 6 normale, 9 la plus compacte, quels que soient les réglages.</translation>
    </message>
    <message>
        <source>Run the job file at WHEN through a systemd user timer (a calendar expression as OnCalendar= takes it, e.g. daily or &quot;*-*-* 02:30:00&quot;); with --all every job, else the checked ones.</source>
        <translation>Exécuter le fichier de tâches à WHEN par un minuteur utilisateur systemd (une expression de calendrier comme OnCalendar= l&apos;accepte, p. ex. daily ou &quot;*-*-* 02:30:00&quot;)&#xa0;; avec --all toutes les tâches, sinon celles qui sont cochées.</translation>
    </message>
    <message>
        <source>Remove the job file&apos;s schedule (timer and service).</source>
        <translation>Supprimer la planification du fichier de tâches (minuteur et service).</translation>
    </message>
    <message>
        <source>List the schedules with their next run; takes no job file.</source>
        <translation>Lister les planifications avec leur prochaine exécution&#xa0;; ne prend aucun fichier de tâches.</translation>
    </message>
    <message>
        <source>The job file (.zal).</source>
        <translation>Le fichier de tâches (.zal).</translation>
    </message>
    <message>
        <source>--schedule, --unschedule, --schedules and --status exclude each other.</source>
        <translation>--schedule, --unschedule, --schedules et --status s&apos;excluent mutuellement.</translation>
    </message>
    <message>
        <source>--schedules takes no job file.</source>
        <translation>--schedules ne prend aucun fichier de tâches.</translation>
    </message>
    <message>
        <source>Exactly one job file is expected.</source>
        <translation>Un seul fichier de tâches est attendu.</translation>
    </message>
    <message>
        <source>--dry-run and --list exclude each other.</source>
        <translation>--dry-run et --list s&apos;excluent mutuellement.</translation>
    </message>
    <message>
        <source>--to needs a directory.</source>
        <translation>--to demande un dossier.</translation>
    </message>
    <message>
        <source>--keep needs a whole number of 0 or more, not &quot;%1&quot;.</source>
        <translation>--keep demande un nombre entier égal ou supérieur à 0, pas «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--level needs 1, 6 or 9, not &quot;%1&quot;.</source>
        <translation>--level demande 1, 6 ou 9, pas «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--jobs needs a whole number, not &quot;%1&quot;.</source>
        <translation>--jobs demande un nombre entier, pas «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Removed the schedule of %1</source>
        <translation>Planification de %1 supprimée</translation>
    </message>
    <message>
        <source>%1: no such job file</source>
        <translation>%1&#xa0;: fichier de tâches introuvable</translation>
    </message>
    <message>
        <source>%1: not scheduled: %2</source>
        <translation>%1&#xa0;: non planifié&#xa0;: %2</translation>
    </message>
    <message>
        <source>No systemd user session answers (%1); nothing was scheduled.</source>
        <translation>Aucune session utilisateur systemd ne répond (%1)&#xa0;; rien n&apos;a été planifié.</translation>
    </message>
    <message>
        <source>No crontab line can be given either: %1.</source>
        <translation>Aucune ligne crontab ne peut être donnée non plus&#xa0;: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no crontab form; cron takes e.g. &quot;30 2 * * *&quot;.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas de forme crontab&#xa0;; cron accepte p. ex. &quot;30 2 * * *&quot;.</translation>
    </message>
    <message>
        <source>The same schedule as a crontab line (crontab -e):</source>
        <translation>La même planification en ligne crontab (crontab -e)&#xa0;:</translation>
    </message>
    <message>
        <source>Scheduled %1 at %2 as %3.timer</source>
        <translation>%1 planifié à %2 sous %3.timer</translation>
    </message>
    <message>
        <source>Its runs&apos; output: journalctl --user -u %1.service</source>
        <translation>Sortie des exécutions&#xa0;: journalctl --user -u %1.service</translation>
    </message>
    <message>
        <source>Stopping: waiting jobs are aborted, started runs finish.</source>
        <translation>Arrêt&#xa0;: les tâches en attente sont annulées, les exécutions commencées se terminent.</translation>
    </message>
    <message>
        <source>Stopping now: running jobs are ended.</source>
        <translation>Arrêt immédiat&#xa0;: les tâches en cours sont arrêtées.</translation>
    </message>
    <message>
        <source>%1: destination not usable: %2</source>
        <translation>%1&#xa0;: destination inutilisable&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: the archive was written with every file that could be read: %2</source>
        <translation>%1&#xa0;: l&apos;archive a été écrite avec tous les fichiers lisibles&#xa0;: %2</translation>
    </message>
    <message>
        <source>Backup failed: the job file could not be read</source>
        <translation>Échec de la sauvegarde&#xa0;: le fichier de tâches n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>%1: no job is selected; --all takes every job.</source>
        <translation>%1&#xa0;: aucune tâche n&apos;est choisie&#xa0;; --all prend toutes les tâches.</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.</source>
        <translation>Le programme d&apos;archivage est introuvable. Il faut réinstaller le programme.</translation>
    </message>
    <message>
        <source>Backup failed: the packer is missing</source>
        <translation>Échec de la sauvegarde&#xa0;: le programme d&apos;archivage manque</translation>
    </message>
    <message>
        <source>%1: no job has the caption &quot;%2&quot;</source>
        <translation>%1&#xa0;: aucune tâche n&apos;a l&apos;intitulé «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>--archives takes a job file and, optionally, a job&apos;s caption.</source>
        <translation>--archives prend un fichier de tâches et, au choix, l&apos;intitulé d&apos;une tâche.</translation>
    </message>
    <message>
        <source>--find takes a job file and a file name or pattern.</source>
        <translation>--find prend un fichier de tâches et un nom de fichier ou un motif.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a pattern.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un motif.</translation>
    </message>
    <message>
        <source>--restore takes an archive, a target folder and, optionally, the entries to restore.</source>
        <translation>--restore prend une archive, un dossier cible et, au choix, les entrées à restaurer.</translation>
    </message>
    <message>
        <source>%1: the folder could not be made</source>
        <translation>%1&#xa0;: le dossier n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>--check takes a job file.</source>
        <translation>--check prend un fichier de tâches.</translation>
    </message>
    <message>
        <source>--find JOBFILE PATTERN: list every version of the files matching PATTERN (a name or a wildcard; with a &quot;/&quot; it matches the whole path) in the jobs&apos; archives.</source>
        <translation>--find JOBFILE PATTERN&#xa0;: lister chaque version des fichiers correspondant à PATTERN (un nom ou un joker&#xa0;; avec un &quot;/&quot;, il porte sur le chemin entier) dans les archives des tâches.</translation>
    </message>
    <message>
        <source>--check JOBFILE: read every entry of the jobs&apos; archives and compare its CRC; the results are kept for --archives and the window.</source>
        <translation>--check JOBFILE&#xa0;: lire chaque entrée des archives des tâches et comparer son CRC&#xa0;; les résultats sont conservés pour --archives et la fenêtre.</translation>
    </message>
    <message>
        <source>With --check: check only the N archives checked longest ago.</source>
        <translation>Avec --check&#xa0;: ne vérifier que les N archives vérifiées il y a le plus longtemps.</translation>
    </message>
    <message>
        <source>--archives, --find, --restore and --check exclude each other and take no other option but --oldest with --check.</source>
        <translation>--archives, --find, --restore et --check s&apos;excluent mutuellement et ne prennent aucune autre option que --oldest avec --check.</translation>
    </message>
    <message>
        <source>--oldest needs --check and a whole number of 0 or more.</source>
        <translation>--oldest demande --check et un nombre entier égal ou supérieur à 0.</translation>
    </message>
    <message>
        <source>--restore ARCHIVE TARGET [ENTRY...]: restore the archive (or just the ENTRY names given; a folder takes what is under it) into TARGET, never replacing anything there.</source>
        <translation>--restore ARCHIVE TARGET [ENTRY...]&#xa0;: restaurer l&apos;archive (ou seulement les noms ENTRY donnés&#xa0;; un dossier prend ce qu&apos;il contient) dans TARGET, sans jamais rien y remplacer.</translation>
    </message>
    <message>
        <source>Also copy each archive with rclone to REMOTE:PATH (a remote of &quot;rclone config&quot;), and keep the same newest N there, whatever the jobs say.</source>
        <translation>Copier aussi chaque archive avec rclone vers REMOTE:PATH (un stockage distant de «&#xa0;rclone config&#xa0;») et y garder les mêmes N plus récentes, quoi que disent les tâches.</translation>
    </message>
    <message>
        <source>Copy no archive to a remote, whatever the jobs say.</source>
        <translation>Ne copier aucune archive vers un stockage distant, quoi que disent les tâches.</translation>
    </message>
    <message>
        <source>--copy-to and --no-copy exclude each other.</source>
        <translation>--copy-to et --no-copy s&apos;excluent mutuellement.</translation>
    </message>
    <message>
        <source>--copy-to needs a remote&apos;s path, REMOTE:PATH with a remote of &quot;rclone config&quot;, not &quot;%1&quot;.</source>
        <translation>--copy-to demande le chemin d&apos;un stockage distant, REMOTE:PATH avec un stockage distant de «&#xa0;rclone config&#xa0;», pas «&#xa0;%1&#xa0;».</translation>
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
        <translation>Avec --archives&#xa0;: 0 listées, 1 une archive ou le stockage distant d&apos;une tâche n&apos;a pas pu
  être lu, 2 le fichier de tâches n&apos;a pas pu être lu.
Avec --find&#xa0;: 0 versions trouvées, 1 aucune, 2 le fichier de tâches n&apos;a pas pu être lu.
Avec --restore&#xa0;: 0 chaque entrée demandée a été écrite, 1 quelque chose a été ignoré
  (déjà présent), refusé (un nom qui sort de la cible) ou non écrit, 2 erreur d&apos;utilisation.
Avec --check&#xa0;: 0 chaque archive vérifiée est saine, 1 une est endommagée ou illisible,
  2 le fichier de tâches n&apos;a pas pu être lu.
</translation>
    </message>
    <message>
        <source>--archives JOBFILE [CAPTION]: list the archives of the file&apos;s jobs (of the job CAPTION), newest first, then those at a job&apos;s remote: caption, date, size, entries, last check, path.</source>
        <translation>--archives JOBFILE [CAPTION]&#xa0;: lister les archives des tâches du fichier (de la tâche CAPTION), les plus récentes d&apos;abord, puis celles du stockage distant d&apos;une tâche&#xa0;: intitulé, date, taille, entrées, dernière vérification, chemin.</translation>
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
        <translation>fin inattendue du fichier zip</translation>
    </message>
    <message>
        <source>a generic error in the zipfile format was detected</source>
        <translation>une erreur générale du format zip a été détectée</translation>
    </message>
    <message>
        <source>zip was unable to allocate memory for one or more buffers during program initialization</source>
        <translation>zip n&apos;a pas pu allouer de mémoire pour un ou plusieurs tampons à son démarrage</translation>
    </message>
    <message>
        <source>a severe error in the zipfile format was detected</source>
        <translation>une erreur grave du format zip a été détectée</translation>
    </message>
    <message>
        <source>invalid comment format</source>
        <translation>format de commentaire non valable</translation>
    </message>
    <message>
        <source>zip -T failed or out of memory</source>
        <translation>échec de zip -T ou mémoire épuisée</translation>
    </message>
    <message>
        <source>the user aborted zip prematurely with CTRL-C (or similar)</source>
        <translation>zip a été interrompu prématurément par l&apos;utilisateur avec Ctrl+C (ou équivalent)</translation>
    </message>
    <message>
        <source>zip encountered an error while using a temp file</source>
        <translation>zip a rencontré une erreur avec un fichier temporaire</translation>
    </message>
    <message>
        <source>read or seek error</source>
        <translation>erreur de lecture ou de positionnement</translation>
    </message>
    <message>
        <source>zip has nothing to do</source>
        <translation>zip n&apos;a rien à faire</translation>
    </message>
    <message>
        <source>missing or empty zip file</source>
        <translation>fichier zip manquant ou vide</translation>
    </message>
    <message>
        <source>error writing to a file</source>
        <translation>erreur d&apos;écriture dans un fichier</translation>
    </message>
    <message>
        <source>zip was unable to create a file to write to</source>
        <translation>zip n&apos;a pas pu créer de fichier où écrire</translation>
    </message>
    <message>
        <source>bad command line parameters</source>
        <translation>paramètres de ligne de commande incorrects</translation>
    </message>
    <message>
        <source>zip could not open a specified file to read</source>
        <translation>zip n&apos;a pas pu ouvrir en lecture un fichier indiqué</translation>
    </message>
    <message>
        <source>Pending...</source>
        <translation>En attente…</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>En pause…</translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation>Annulé par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>processing...</source>
        <translation>En cours…</translation>
    </message>
    <message>
        <source>Finished: %1</source>
        <translation>Terminé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1&#xa0;; %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Not started: %1</source>
        <translation>Non démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not started: %1 could not be started (%2)</source>
        <translation>Non démarré&#xa0;: %1 n&apos;a pas pu être lancé (%2)</translation>
    </message>
    <message>
        <source>no private folder could be made in &quot;%1&quot; (%2)</source>
        <translation>aucun dossier privé n&apos;a pu être créé dans «&#xa0;%1&#xa0;» (%2)</translation>
    </message>
    <message>
        <source>the staging folder &quot;%1&quot; cannot be recorded</source>
        <translation>le dossier de préparation «&#xa0;%1&#xa0;» ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; could not be made</source>
        <translation>le dossier «&#xa0;%1&#xa0;» n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Failed: nothing was packed</source>
        <translation>Échec&#xa0;: rien n&apos;a été archivé</translation>
    </message>
    <message>
        <source>Failed: %1 crashed</source>
        <translation>Échec&#xa0;: %1 a planté</translation>
    </message>
    <message>
        <source>Failed: %1 ended with the unknown exit status %2</source>
        <translation>Échec&#xa0;: %1 s&apos;est terminé avec le code de retour inconnu %2</translation>
    </message>
    <message>
        <source>Failed: the previous archive &quot;%1&quot; could not be copied to &quot;%2&quot; (%3)</source>
        <translation>Échec&#xa0;: l&apos;archive précédente «&#xa0;%1&#xa0;» n&apos;a pas pu être copiée vers «&#xa0;%2&#xa0;» (%3)</translation>
    </message>
    <message>
        <source>Failed: %1 ended without writing the archive</source>
        <translation>Échec&#xa0;: %1 s&apos;est terminé sans écrire l&apos;archive</translation>
    </message>
    <message>
        <source>Failed: %1; the archive was kept as &quot;%2&quot;</source>
        <translation>Échec&#xa0;: %1&#xa0;; l&apos;archive a été conservée sous «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>Failed: %1, and the archive could not be kept</source>
        <translation>Échec&#xa0;: %1, et l&apos;archive n&apos;a pas pu être conservée</translation>
    </message>
    <message>
        <source>%1, so the archive is &quot;%2&quot;</source>
        <translation>%1, l&apos;archive est donc «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>zip could not build on the previous archive &quot;%1&quot; (%2)</source>
        <translation>zip n&apos;a pas pu partir de l&apos;archive précédente «&#xa0;%1&#xa0;» (%2)</translation>
    </message>
    <message>
        <source>%1, so every file was read again</source>
        <translation>%1, chaque fichier a donc été relu</translation>
    </message>
    <message>
        <source>1 entry packed anew, %1 taken from the previous archive &quot;%2&quot;</source>
        <translation>1 entrée archivée à nouveau, %1 reprises de l&apos;archive précédente «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>%1 entries packed anew, %2 taken from the previous archive &quot;%3&quot;</source>
        <translation>%1 entrées archivées à nouveau, %2 reprises de l&apos;archive précédente «&#xa0;%3&#xa0;»</translation>
    </message>
    <message>
        <source>the previous archive &quot;%1&quot; could not be opened (%2)</source>
        <translation>l&apos;archive précédente «&#xa0;%1&#xa0;» n&apos;a pas pu être ouverte (%2)</translation>
    </message>
    <message>
        <source>the previous archive &quot;%1&quot; is not a whole ZIP archive</source>
        <translation>l&apos;archive précédente «&#xa0;%1&#xa0;» n&apos;est pas une archive ZIP complète</translation>
    </message>
    <message>
        <source>folder could not be read</source>
        <translation>le dossier n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>1 entry not packed: %1 (%2)</source>
        <translation>1 entrée non archivée&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>%1 entries not packed, the first %2 (%3)</source>
        <translation>%1 entrées non archivées, la première %2 (%3)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>1 special file (FIFO, socket, device) left out: %1</source>
        <translation>1 fichier spécial (FIFO, socket, périphérique) laissé de côté&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 special files (FIFO, socket, device) left out: %2</source>
        <translation>%1 fichiers spéciaux (FIFO, socket, périphérique) laissés de côté&#xa0;: %2</translation>
    </message>
    <message>
        <source>1 old archive removed: %1</source>
        <translation>1 ancienne archive supprimée&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 old archives removed: %2</source>
        <translation>%1 anciennes archives supprimées&#xa0;: %2</translation>
    </message>
    <message>
        <source>old archives not removed: %1</source>
        <translation>anciennes archives non supprimées&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was taken</source>
        <translation>«&#xa0;%1&#xa0;» était déjà pris</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be used (%2)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être utilisé (%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and the %2 later free names tried were taken</source>
        <translation>«&#xa0;%1&#xa0;» et les %2 noms libres suivants essayés étaient déjà pris</translation>
    </message>
    <message>
        <source>the command run before each backup</source>
        <translation>la commande exécutée avant chaque sauvegarde</translation>
    </message>
    <message>
        <source>the command run after each backup</source>
        <translation>la commande exécutée après chaque sauvegarde</translation>
    </message>
    <message>
        <source>was ended by a signal</source>
        <translation>a été arrêtée par un signal</translation>
    </message>
    <message>
        <source>ended with exit status %1</source>
        <translation>s&apos;est terminée avec le code de retour %1</translation>
    </message>
    <message>
        <source>could not be started (%1)</source>
        <translation>n&apos;a pas pu être lancée (%1)</translation>
    </message>
    <message>
        <source>could not be started (no program is named)</source>
        <translation>n&apos;a pas pu être lancée (aucun programme n&apos;est indiqué)</translation>
    </message>
    <message>
        <source>No destination folder is given.</source>
        <translation>Aucun dossier de destination n&apos;est indiqué.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist and could not be created.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;existe pas et n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: no file could be created in it.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas accessible en écriture&#xa0;: aucun fichier n&apos;a pu y être créé.</translation>
    </message>
    <message>
        <source>destination not usable: %1</source>
        <translation>destination inutilisable&#xa0;: %1</translation>
    </message>
    <message>
        <source>an empty exclusion pattern</source>
        <translation>un motif d&apos;exclusion vide</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would be read by zip as an option</source>
        <translation>«&#xa0;%1&#xa0;» serait lu par zip comme une option</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would be read by zip as a list of names</source>
        <translation>«&#xa0;%1&#xa0;» serait lu par zip comme une liste de noms</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;existe pas</translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches nothing</source>
        <translation>«&#xa0;%1&#xa0;» ne correspond à rien</translation>
    </message>
    <message>
        <source>the last run failed: %1</source>
        <translation>la dernière exécution a échoué&#xa0;: %1</translation>
    </message>
    <message>
        <source>the last run did not start: %1</source>
        <translation>la dernière exécution n&apos;a pas démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>overdue: no backup since %1 (scheduled %2)</source>
        <translation>en retard&#xa0;: aucune sauvegarde depuis %1 (planifiée %2)</translation>
    </message>
    <message>
        <source>overdue: no backup since it was scheduled on %1 (%2)</source>
        <translation>en retard&#xa0;: aucune sauvegarde depuis sa planification le %1 (%2)</translation>
    </message>
    <message>
        <source>%1 (%2) %3</source>
        <translation>%1 (%2) %3</translation>
    </message>
    <message>
        <source>no pipe for the output of %1 could be made (%2)</source>
        <translation>aucun tube pour la sortie de %1 n&apos;a pu être créé (%2)</translation>
    </message>
    <message>
        <source>1 old archive removed at %1: %2</source>
        <translation>1 ancienne archive supprimée sur %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 old archives removed at %2: %3</source>
        <translation>%1 anciennes archives supprimées sur %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>old archives not removed at %1: %2</source>
        <translation>anciennes archives non supprimées sur %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Copying to %1...</source>
        <translation>Copie vers %1…</translation>
    </message>
    <message>
        <source>%1, copied to %2</source>
        <translation>%1, copiée vers %2</translation>
    </message>
    <message>
        <source>Failed: copy failed: %1; the archive stays at &quot;%2&quot;</source>
        <translation>Échec&#xa0;: la copie a échoué&#xa0;: %1&#xa0;; l&apos;archive reste à «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêtée</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
</context>
<context>
    <name>TArchiveListModel</name>
    <message>
        <source>never checked</source>
        <translation>jamais vérifiée</translation>
    </message>
    <message>
        <source>sound, %1</source>
        <translation>saine, %1</translation>
    </message>
    <message>
        <source>DAMAGED, %1: %2</source>
        <translation>ENDOMMAGÉE, %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Dernière vérification</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
</context>
<context>
    <name>TAttentionMonitor</name>
    <message>
        <source>Last backup: %1</source>
        <translation>Dernière sauvegarde&#xa0;: %1</translation>
    </message>
    <message>
        <source>No backup recorded</source>
        <translation>Aucune sauvegarde enregistrée</translation>
    </message>
    <message>
        <source>Last run failed at %1: %2</source>
        <translation>La dernière exécution a échoué le %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Last run did not start at %1: %2</source>
        <translation>La dernière exécution n&apos;a pas démarré le %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Last run aborted at %1</source>
        <translation>La dernière exécution a été annulée le %1</translation>
    </message>
    <message>
        <source>Scheduled: %1</source>
        <translation>Planifiée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Demande attention</translation>
    </message>
    <message>
        <source>Needs attention: %1</source>
        <translation>Demande attention&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TJobDocument</name>
    <message>
        <source>Caption</source>
        <translation>Intitulé</translation>
    </message>
    <message>
        <source>Items To Pack</source>
        <translation>Éléments à archiver</translation>
    </message>
    <message>
        <source>Destination Archive</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Exclude List</source>
        <translation>Liste d&apos;exclusion</translation>
    </message>
</context>
<context>
    <name>TJobNodeDelegate</name>
    <message numerus="yes">
        <source>%n job(s) inside need attention</source>
        <translation>
            <numerusform>%n tâche à l&apos;intérieur demande attention</numerusform>
            <numerusform>%n tâches à l&apos;intérieur demandent attention</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TJobTree</name>
    <message>
        <source>Backup</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open destination folder</source>
        <translation>Ouvrir le dossier de destination</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>Afficher la sortie</translation>
    </message>
    <message>
        <source>Backup queue</source>
        <translation>File d&apos;attente des sauvegardes</translation>
    </message>
    <message>
        <source>One row for each backup run, with its status and progress; the menu key opens the row&apos;s commands.</source>
        <translation>Une ligne par exécution de sauvegarde, avec son état et sa progression&#xa0;; la touche menu ouvre les commandes de la ligne.</translation>
    </message>
</context>
<context>
    <name>TOutputDock</name>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>TQueueEndNotice</name>
    <message>
        <source>Backup finished: %1 OK, %2 failed</source>
        <translation>Sauvegarde terminée&#xa0;: %1 réussies, %2 en échec</translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation>Durée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TQueueModel</name>
    <message>
        <source>Caption</source>
        <translation>Intitulé</translation>
    </message>
    <message>
        <source>Items To Pack</source>
        <translation>Éléments à archiver</translation>
    </message>
    <message>
        <source>Destination Archive</source>
        <translation>Archive de destination</translation>
    </message>
    <message>
        <source>Processing Status</source>
        <translation>État du traitement</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Processing time</source>
        <translation>Durée du traitement</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>TQueueRowDelegate</name>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
</context>
<context>
    <name>TRemoteField</name>
    <message>
        <source>none (e.g. offsite:backups/laptop)</source>
        <translation>aucun (p. ex. offsite:backups/laptop)</translation>
    </message>
    <message>
        <source>An rclone remote and a folder on it; every archive this job writes is also copied there, and the same newest archives are kept there.</source>
        <translation>Un stockage distant rclone et un dossier sur celui-ci&#xa0;; chaque archive écrite par cette tâche y est aussi copiée, et les mêmes archives les plus récentes y sont gardées.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a remote&apos;s path: a remote&apos;s name, &quot;:&quot; and a folder, e.g. offsite:backups/laptop.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas le chemin d&apos;un stockage distant&#xa0;: un nom de stockage distant, «&#xa0;:&#xa0;» et un dossier, p. ex. offsite:backups/laptop.</translation>
    </message>
    <message>
        <source>Looking for rclone&apos;s remotes...</source>
        <translation>Recherche des stockages distants de rclone…</translation>
    </message>
    <message>
        <source>rclone is missing: install the package rclone to copy archives to a remote.</source>
        <translation>rclone est absent&#xa0;: installez le paquet rclone pour copier les archives vers un stockage distant.</translation>
    </message>
    <message>
        <source>rclone could not list its remotes: %1</source>
        <translation>rclone n&apos;a pas pu lister ses stockages distants&#xa0;: %1</translation>
    </message>
    <message>
        <source>rclone knows no remote yet: add one with &quot;rclone config&quot; in a terminal.</source>
        <translation>rclone ne connaît encore aucun stockage distant&#xa0;: ajoutez-en un avec «&#xa0;rclone config&#xa0;» dans un terminal.</translation>
    </message>
    <message>
        <source>Add another remote with &quot;rclone config&quot; in a terminal.</source>
        <translation>Ajoutez un autre stockage distant avec «&#xa0;rclone config&#xa0;» dans un terminal.</translation>
    </message>
</context>
<context>
    <name>TRunFailureNotice</name>
    <message>
        <source>Backup failed: %1</source>
        <translation>Échec de la sauvegarde&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n backups failed</source>
        <translation>
            <numerusform>%n sauvegarde en échec</numerusform>
            <numerusform>%n sauvegardes en échec</numerusform>
        </translation>
    </message>
    <message>
        <source>Job file: %1
To see it in the window: corvalent %2</source>
        <translation>Fichier de tâches&#xa0;: %1
Pour le voir dans la fenêtre&#xa0;: corvalent %2</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>There is no runtime folder of your own (XDG_RUNTIME_DIR) for telling other starts of the program that this one runs: they will open windows of their own.</source>
        <translation>Il n&apos;y a pas de dossier d&apos;exécution à vous (XDG_RUNTIME_DIR) pour signaler aux autres lancements du programme que celui-ci tourne&#xa0;: ils ouvriront leurs propres fenêtres.</translation>
    </message>
    <message>
        <source>Another start of the program holds &quot;%1&quot;: this one runs on its own.</source>
        <translation>Un autre lancement du programme détient «&#xa0;%1&#xa0;»&#xa0;: celui-ci tourne seul.</translation>
    </message>
    <message>
        <source>Corvalent is running already but did not answer. The job files were not opened.</source>
        <translation>Corvalent tourne déjà mais n&apos;a pas répondu. Les fichiers de tâches n&apos;ont pas été ouverts.</translation>
    </message>
    <message>
        <source>Other starts of the program cannot reach this one (%1): they will open windows of their own.</source>
        <translation>Les autres lancements du programme ne peuvent pas joindre celui-ci (%1)&#xa0;: ils ouvriront leurs propres fenêtres.</translation>
    </message>
</context>
<context>
    <name>TSkippedJobsNotice</name>
    <message>
        <source>Close this notice</source>
        <translation>Fermer cet avis</translation>
    </message>
    <message>
        <source>1 job not run: destination not usable</source>
        <translation>1 tâche non exécutée&#xa0;: destination inutilisable</translation>
    </message>
    <message numerus="yes">
        <source>%n jobs not run: destination not usable</source>
        <translation>
            <numerusform>%n tâche non exécutée&#xa0;: destination inutilisable</numerusform>
            <numerusform>%n tâches non exécutées&#xa0;: destination inutilisable</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n de plus</numerusform>
            <numerusform>et %n de plus</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStagingFolder</name>
    <message>
        <source>The staging folder &quot;%1&quot; could not be recorded (%2): should this program end abruptly, it stays in the destination.</source>
        <translation>Le dossier de préparation «&#xa0;%1&#xa0;» n&apos;a pas pu être enregistré (%2)&#xa0;: si ce programme s&apos;arrête brutalement, il restera dans la destination.</translation>
    </message>
    <message>
        <source>Left alone: &quot;%1&quot; is named like a staging folder, but no program of this user made it here.</source>
        <translation>Laissé tel quel&#xa0;: «&#xa0;%1&#xa0;» porte le nom d&apos;un dossier de préparation, mais aucun programme de cet utilisateur ne l&apos;a créé ici.</translation>
    </message>
</context>
<context>
    <name>TTreeTabSheet</name>
    <message>
        <source>Items to pack:</source>
        <translation>Éléments à archiver&#xa0;:</translation>
    </message>
    <message>
        <source>Add To Queue</source>
        <translation>Ajouter à la file d&apos;attente</translation>
    </message>
    <message>
        <source>Backup Immediately</source>
        <translation>Sauvegarder tout de suite</translation>
    </message>
    <message>
        <source>Backup To:</source>
        <translation>Sauvegarder vers&#xa0;:</translation>
    </message>
    <message>
        <source>Backup Whole Group</source>
        <translation>Sauvegarder tout le groupe</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <source>Do you want to delete Group: %1? (All items in group will be deleted!)</source>
        <translation>Voulez-vous supprimer le groupe %1&#xa0;? (Tous les éléments du groupe seront supprimés !)</translation>
    </message>
    <message>
        <source>Do you want to delete Item: %1?</source>
        <translation>Voulez-vous supprimer l&apos;élément %1&#xa0;?</translation>
    </message>
    <message>
        <source>Target node cannot be a child node of the node to be moved.</source>
        <translation>La cible ne peut pas se trouver sous l&apos;élément à déplacer.</translation>
    </message>
    <message>
        <source>Backup jobs</source>
        <translation>Tâches de sauvegarde</translation>
    </message>
    <message>
        <source>Groups and backup jobs of this job file; checked jobs are backed up. Space checks the current job, the menu key opens its commands.</source>
        <translation>Groupes et tâches de sauvegarde de ce fichier de tâches&#xa0;; les tâches cochées sont sauvegardées. Espace coche la tâche en cours, la touche menu ouvre ses commandes.</translation>
    </message>
</context>
<context>
    <name>TUserTimers</name>
    <message>
        <source>ended with status %1</source>
        <translation>terminé avec le code %1</translation>
    </message>
    <message>
        <source>systemctl could not be run: %1</source>
        <translation>systemctl n&apos;a pas pu être exécuté&#xa0;: %1</translation>
    </message>
    <message>
        <source>systemctl --user %1 failed%2</source>
        <translation>échec de systemctl --user %1%2</translation>
    </message>
    <message>
        <source>systemd-analyze could not be run to check &quot;%1&quot;, and it is none of the forms known here (&quot;daily&quot;, &quot;hourly&quot;, &quot;Mon,Fri *-*-* 02:30&quot;)</source>
        <translation>systemd-analyze n&apos;a pas pu être exécuté pour vérifier «&#xa0;%1&#xa0;», qui n&apos;est aucune des formes connues ici (&quot;daily&quot;, &quot;hourly&quot;, &quot;Mon,Fri *-*-* 02:30&quot;)</translation>
    </message>
    <message>
        <source>there is no schedule %1</source>
        <translation>il n&apos;y a pas de planification %1</translation>
    </message>
    <message>
        <source>the unit files of %1 could not be removed</source>
        <translation>les fichiers d&apos;unité de %1 n&apos;ont pas pu être supprimés</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Donate</source>
        <translation>Faire un don</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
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
        <translation>Intitulé</translation>
    </message>
    <message>
        <source>Sources To Backup</source>
        <translation>Sources à sauvegarder</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Ajouter un fichier</translation>
    </message>
    <message>
        <source>Add Directory</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Retirer l&apos;élément</translation>
    </message>
    <message>
        <source>Destination Directory</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Exclude Files</source>
        <translation>Fichiers à exclure</translation>
    </message>
    <message>
        <source>Keep the newest archives:</source>
        <translation>Garder les archives les plus récentes&#xa0;:</translation>
    </message>
    <message>
        <source>Build on the previous archive</source>
        <translation>Partir de l&apos;archive précédente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Add Backup Job</source>
        <translation>Ajouter une tâche de sauvegarde</translation>
    </message>
    <message>
        <source>0 (keep all)</source>
        <translation>0 (tout garder)</translation>
    </message>
    <message>
        <source>Off: every backup of this job reads and packs every file again.</source>
        <translation>Désactivé&#xa0;: chaque sauvegarde de cette tâche relit et archive à nouveau chaque fichier.</translation>
    </message>
    <message>
        <source>The job has no sources: zip would have nothing to pack.</source>
        <translation>La tâche n&apos;a aucune source&#xa0;: zip n&apos;aurait rien à archiver.</translation>
    </message>
    <message>
        <source>The job has no destination folder.</source>
        <translation>La tâche n&apos;a pas de dossier de destination.</translation>
    </message>
    <message>
        <source>The destination &quot;%1&quot; is a file, not a folder.</source>
        <translation>La destination «&#xa0;%1&#xa0;» est un fichier, pas un dossier.</translation>
    </message>
    <message>
        <source>Caption changed to %1: a job needs a caption</source>
        <translation>Intitulé changé en %1&#xa0;: une tâche a besoin d&apos;un intitulé</translation>
    </message>
    <message>
        <source>Caption changed to %1: %2 exists</source>
        <translation>Intitulé changé en %1&#xa0;: %2 existe déjà</translation>
    </message>
    <message>
        <source>Caption changed to %1: a caption cannot hold \ / : * ? &lt; &gt; | , &quot; or control characters</source>
        <translation>Intitulé changé en %1 : un intitulé ne peut contenir ni \ / : * ? &lt; &gt; | , &quot; ni caractères de contrôle</translation>
    </message>
    <message>
        <source>Save the job all the same?</source>
        <translation>Enregistrer la tâche malgré tout&#xa0;?</translation>
    </message>
    <message>
        <source>Also copy to:</source>
        <translation>Copier aussi vers&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TfrmArchives</name>
    <message numerus="yes">
        <source>
… and %n more</source>
        <translation>
            <numerusform>
… et %n de plus</numerusform>
            <numerusform>
… et %n de plus</numerusform>
        </translation>
    </message>
    <message>
        <source>Archives of a job - %1</source>
        <translation>Archives d&apos;une tâche – %1</translation>
    </message>
    <message>
        <source>A file name or pattern (*.odt, report-??.txt, docs/*.txt)</source>
        <translation>Un nom de fichier ou un motif (*.odt, rapport-??.txt, docs/*.txt)</translation>
    </message>
    <message>
        <source>&amp;Find versions</source>
        <translation>&amp;Chercher les versions</translation>
    </message>
    <message>
        <source>Archive date</source>
        <translation>Date de l&apos;archive</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>&amp;Restore to a new folder…</source>
        <translation>&amp;Restaurer dans un nouveau dossier…</translation>
    </message>
    <message>
        <source>Restore the selected entries (or the whole archive) into a new folder</source>
        <translation>Restaurer les entrées choisies (ou toute l&apos;archive) dans un nouveau dossier</translation>
    </message>
    <message>
        <source>Restore &amp;missing files</source>
        <translation>Restaurer les fichiers &amp;manquants</translation>
    </message>
    <message>
        <source>Put the selected entries back where they were, only where nothing stands there now</source>
        <translation>Remettre les entrées choisies à leur place, seulement là où rien ne se trouve maintenant</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>&amp;Vérifier</translation>
    </message>
    <message>
        <source>Read every entry of the selected archives and compare its CRC</source>
        <translation>Lire chaque entrée des archives choisies et comparer son CRC</translation>
    </message>
    <message>
        <source>Check &amp;all</source>
        <translation>Tout v&amp;érifier</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Archives, newest first:</source>
        <translation>Archives, les plus récentes d&apos;abord&#xa0;:</translation>
    </message>
    <message>
        <source>Find a file:</source>
        <translation>Chercher un fichier&#xa0;:</translation>
    </message>
    <message>
        <source>No archive of this job was found in %1.</source>
        <translation>Aucune archive de cette tâche n&apos;a été trouvée dans %1.</translation>
    </message>
    <message>
        <source>Entries:</source>
        <translation>Entrées&#xa0;:</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Lecture de %1…</translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation>La lecture de %1 a été annulée.</translation>
    </message>
    <message>
        <source>Entries of %1:</source>
        <translation>Entrées de %1&#xa0;:</translation>
    </message>
    <message>
        <source>Entries of %1 (it could not be read to its end: %2):</source>
        <translation>Entrées de %1 (elle n&apos;a pas pu être lue jusqu&apos;au bout&#xa0;: %2)&#xa0;:</translation>
    </message>
    <message>
        <source>No file matching &quot;%1&quot; is in the job&apos;s archives.</source>
        <translation>Aucun fichier correspondant à «&#xa0;%1&#xa0;» dans les archives de la tâche.</translation>
    </message>
    <message>
        <source>Versions of files matching &quot;%1&quot;: %2. Pick one to select it.</source>
        <translation>Versions des fichiers correspondant à «&#xa0;%1&#xa0;»&#xa0;: %2. Choisissez-en une pour la sélectionner.</translation>
    </message>
    <message>
        <source>No entry is selected. Restore the whole archive?</source>
        <translation>Aucune entrée n&apos;est choisie. Restaurer toute l&apos;archive&#xa0;?</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Restore into the new folder:</source>
        <translation>Restaurer dans le nouveau dossier&#xa0;:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be made.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>Put every file of the archive back where it was, wherever nothing stands there now? Nothing that exists is replaced.</source>
        <translation>Remettre chaque fichier de l&apos;archive à sa place, partout où rien ne se trouve maintenant&#xa0;? Rien d&apos;existant n&apos;est remplacé.</translation>
    </message>
    <message>
        <source>Put the selected entries (%1) back where they were, wherever nothing stands there now? Nothing that exists is replaced.</source>
        <translation>Remettre les entrées choisies (%1) à leur place, partout où rien ne se trouve maintenant&#xa0;? Rien d&apos;existant n&apos;est remplacé.</translation>
    </message>
    <message>
        <source>Restoring from %1 into %2…</source>
        <translation>Restauration de %1 vers %2…</translation>
    </message>
    <message>
        <source>Restore into %1: %2</source>
        <translation>Restauration vers %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Checking archives: %1…</source>
        <translation>Vérification des archives&#xa0;: %1…</translation>
    </message>
    <message>
        <source>Archives checked: %1 of %2; damaged: %3.</source>
        <translation>Archives vérifiées&#xa0;: %1 sur %2&#xa0;; endommagées&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Entries of the selected archive</source>
        <translation>Entrées de l&apos;archive choisie</translation>
    </message>
    <message>
        <source>The archives at %1 could not be listed: %2</source>
        <translation>Les archives sur %1 n&apos;ont pas pu être listées&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>TfrmContact</name>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Contact info</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>If you have any questions or ideas how to improve <byte value="xd"/>
this program, please feel free to contact the autor:</source>
        <translation>Pour toute question ou idée d&apos;amélioration
de ce programme, n&apos;hésitez pas à écrire à l&apos;auteur&#xa0;:</translation>
    </message>
    <message>
        <source>or visit the webpage:</source>
        <translation>ou visitez le site web&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>Zalohy (*.zal)</source>
        <translation>Fichiers de tâches (*.zal)</translation>
    </message>
    <message>
        <source>Vsetky subory (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>The folder could not be opened: no program to show folders was found, or it failed.
It is &quot;%1&quot;.</source>
        <translation>Le dossier n&apos;a pas pu être ouvert&#xa0;: aucun programme pour afficher les dossiers n&apos;a été trouvé, ou il a échoué.
Il s&apos;agit de «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.<byte value="xd"/>
Program halted</source>
        <translation>Le programme d&apos;archivage est introuvable. Il faut réinstaller le programme.
Programme arrêté</translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés dans «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; changed, save?</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» a été modifié. L&apos;enregistrer&#xa0;?</translation>
    </message>
    <message>
        <source>Some files are backuping, it is not save to close program now<byte value="xd"/>
Exit anyway?</source>
        <translation>Des fichiers sont en cours de sauvegarde&#xa0;; fermer le programme maintenant n&apos;est pas sûr.
Quitter quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Packing engine is not found. Reinstalling the program is required.</source>
        <translation>Le programme d&apos;archivage est introuvable. Il faut réinstaller le programme.</translation>
    </message>
    <message>
        <source>The job file holds no backup job.</source>
        <translation>Le fichier de tâches ne contient aucune tâche de sauvegarde.</translation>
    </message>
    <message>
        <source>No job is checked. Tick the jobs to back up, or choose Total Backup for all of them.</source>
        <translation>Aucune tâche n&apos;est cochée. Cochez les tâches à sauvegarder, ou choisissez Sauvegarde complète pour toutes.</translation>
    </message>
    <message>
        <source>Do you want to abort?</source>
        <translation>Voulez-vous annuler&#xa0;?</translation>
    </message>
    <message>
        <source>&lt;No USB Devices Present&gt;</source>
        <translation>&lt;Aucun périphérique USB présent&gt;</translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) need attention</source>
        <translation>
            <numerusform>%n tâche demande attention</numerusform>
            <numerusform>%n tâches demandent attention</numerusform>
        </translation>
    </message>
    <message>
        <source>Select a job first: its archives are shown.</source>
        <translation>Choisissez d&apos;abord une tâche&#xa0;: ses archives sont affichées.</translation>
    </message>
    <message>
        <source>The manual could not be opened: no program to show PDF files was found.
It is the file &quot;%1&quot;.</source>
        <translation>Le manuel n&apos;a pas pu être ouvert&#xa0;: aucun programme pour afficher les fichiers PDF n&apos;a été trouvé.
Il s&apos;agit du fichier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Create new job file</source>
        <translation>Créer un nouveau fichier de tâches</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Open job file</source>
        <translation>Ouvrir un fichier de tâches</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save job file</source>
        <translation>Enregistrer le fichier de tâches</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close job file</source>
        <translation>Fermer le fichier de tâches</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Close Application</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>&amp;Add Item</source>
        <translation>&amp;Ajouter un élément</translation>
    </message>
    <message>
        <source>Add backup job</source>
        <translation>Ajouter une tâche de sauvegarde</translation>
    </message>
    <message>
        <source>&amp;Copy Item</source>
        <translation>&amp;Copier l&apos;élément</translation>
    </message>
    <message>
        <source>Copy selected backup job</source>
        <translation>Copier la tâche de sauvegarde choisie</translation>
    </message>
    <message>
        <source>&amp;Edit Item</source>
        <translation>&amp;Modifier l&apos;élément</translation>
    </message>
    <message>
        <source>Edit selected backup job</source>
        <translation>Modifier la tâche de sauvegarde choisie</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>&amp;Supprimer l&apos;élément</translation>
    </message>
    <message>
        <source>Delete selected backup job</source>
        <translation>Supprimer la tâche de sauvegarde choisie</translation>
    </message>
    <message>
        <source>Add &amp;Group</source>
        <translation>Ajouter un &amp;groupe</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>&amp;Run Backup</source>
        <translation>&amp;Lancer la sauvegarde</translation>
    </message>
    <message>
        <source>Buckup checked jobs</source>
        <translation>Sauvegarder les tâches cochées</translation>
    </message>
    <message>
        <source>&amp;Backup To</source>
        <translation>Sauvegarder &amp;vers</translation>
    </message>
    <message>
        <source>&amp;Total Backup</source>
        <translation>Sauvegarde &amp;complète</translation>
    </message>
    <message>
        <source>&amp;Standard Destination</source>
        <translation>Destination par &amp;défaut</translation>
    </message>
    <message>
        <source>St&amp;op Backup</source>
        <translation>&amp;Arrêter la sauvegarde</translation>
    </message>
    <message>
        <source>Stop backuping</source>
        <translation>Arrêter la sauvegarde</translation>
    </message>
    <message>
        <source>&amp;Pause Backup</source>
        <translation>Mettre la sauvegarde en &amp;pause</translation>
    </message>
    <message>
        <source>Pause backuping</source>
        <translation>Mettre la sauvegarde en pause</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options…</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Réglages du programme</translation>
    </message>
    <message>
        <source>&amp;Donate</source>
        <translation>Faire un &amp;don</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Faire un don</translation>
    </message>
    <message>
        <source>&amp;Program Using</source>
        <translation>&amp;Utilisation du programme</translation>
    </message>
    <message>
        <source>&amp;Contact</source>
        <translation>&amp;Contact</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos…</translation>
    </message>
    <message>
        <source>&amp;Schedule…</source>
        <translation>&amp;Planification…</translation>
    </message>
    <message>
        <source>Back up the job file at set times</source>
        <translation>Sauvegarder le fichier de tâches à heures fixes</translation>
    </message>
    <message>
        <source>&amp;Archives…</source>
        <translation>&amp;Archives…</translation>
    </message>
    <message>
        <source>The selected job&apos;s archives: find a file&apos;s versions, restore, check</source>
        <translation>Les archives de la tâche choisie&#xa0;: trouver les versions d&apos;un fichier, restaurer, vérifier</translation>
    </message>
    <message>
        <source>The archives of this row&apos;s job</source>
        <translation>Les archives de la tâche de cette ligne</translation>
    </message>
    <message>
        <source>&amp;Clear finished rows</source>
        <translation>&amp;Effacer les lignes terminées</translation>
    </message>
    <message>
        <source>Remove the rows of ended runs from the queue</source>
        <translation>Retirer de la file d&apos;attente les lignes des exécutions terminées</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>(Empty)</source>
        <translation>(Vide)</translation>
    </message>
    <message>
        <source>&amp;Processing</source>
        <translation>&amp;Traitement</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>To begin, create a job file and add backup jobs to it, or open a job file.
Job files (.zal) dropped on this window open too.</source>
        <translation>Pour commencer, créez un fichier de tâches et ajoutez-y des tâches de sauvegarde, ou ouvrez un fichier de tâches.
Les fichiers de tâches (.zal) déposés sur cette fenêtre s&apos;ouvrent aussi.</translation>
    </message>
    <message>
        <source>&amp;New job file</source>
        <translation>&amp;Nouveau fichier de tâches</translation>
    </message>
    <message>
        <source>&amp;Open job file...</source>
        <translation>&amp;Ouvrir un fichier de tâches…</translation>
    </message>
    <message>
        <source>Run Backup</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Pause Backup</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop Backup</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>The most used commands; all of them are in the menus too</source>
        <translation>Les commandes les plus utilisées&#xa0;; toutes sont aussi dans les menus</translation>
    </message>
    <message>
        <source>Job files</source>
        <translation>Fichiers de tâches</translation>
    </message>
    <message>
        <source>One tab for each open job file</source>
        <translation>Un onglet par fichier de tâches ouvert</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Show console while backuping</source>
        <translation>Afficher la console pendant la sauvegarde</translation>
    </message>
    <message>
        <source>Test each archive after packing</source>
        <translation>Tester chaque archive après l&apos;archivage</translation>
    </message>
    <message>
        <source>Store files that are already compressed as they are</source>
        <translation>Stocker tels quels les fichiers déjà compressés</translation>
    </message>
    <message>
        <source>The language changes when the program is started again.</source>
        <translation>La langue change au prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>program and arguments</source>
        <translation>programme et arguments</translation>
    </message>
    <message>
        <source>Run before each backup:</source>
        <translation>Exécuter avant chaque sauvegarde&#xa0;:</translation>
    </message>
    <message>
        <source>Run after each backup:</source>
        <translation>Exécuter après chaque sauvegarde&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Langue&#xa0;:</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>Started directly, without a shell: blanks separate the words, double quotes keep a word with blanks together. A failing command before a backup stops that job. Each gets CORVALENT_CAPTION, CORVALENT_JOB_FILE, CORVALENT_ARCHIVE, and after the backup CORVALENT_OUTCOME (ok, failed, not-started, aborted) and CORVALENT_STATUS.</source>
        <translation>Lancées directement, sans shell&#xa0;: les espaces séparent les mots, les guillemets doubles gardent ensemble un mot contenant des espaces. Une commande d&apos;avant sauvegarde qui échoue arrête cette tâche. Chacune reçoit CORVALENT_CAPTION, CORVALENT_JOB_FILE, CORVALENT_ARCHIVE et, après la sauvegarde, CORVALENT_OUTCOME (ok, failed, not-started, aborted) et CORVALENT_STATUS.</translation>
    </message>
    <message>
        <source>Count of threads running at once:</source>
        <translation>Nombre de sauvegardes simultanées&#xa0;:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Compression&#xa0;:</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>La plus rapide</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>La plus compacte</translation>
    </message>
    <message>
        <source>Read every file again after</source>
        <translation>Relire chaque fichier après</translation>
    </message>
    <message>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>A repeat backup takes the files whose size and time are unchanged from the job&apos;s previous archive. 0: never read every file again on purpose.</source>
        <translation>Une sauvegarde répétée reprend de l&apos;archive précédente de la tâche les fichiers dont la taille et la date n&apos;ont pas changé. 0&#xa0;: ne jamais tout relire exprès.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Backup Engine</source>
        <translation>Moteur de sauvegarde</translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation>Pages d&apos;options</translation>
    </message>
</context>
<context>
    <name>TfrmSchedule</name>
    <message>
        <source>No systemd user session is running, so nothing can be scheduled from here.</source>
        <translation>Aucune session utilisateur systemd ne tourne&#xa0;: rien ne peut être planifié d&apos;ici.</translation>
    </message>
    <message>
        <source>The checked jobs</source>
        <translation>Les tâches cochées</translation>
    </message>
    <message>
        <source>All jobs</source>
        <translation>Toutes les tâches</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Planifier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>On these weekdays</source>
        <translation>Ces jours de la semaine</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Toutes les heures</translation>
    </message>
    <message>
        <source>at</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Job file:</source>
        <translation>Fichier de tâches&#xa0;:</translation>
    </message>
    <message>
        <source>Back up:</source>
        <translation>Sauvegarder&#xa0;:</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>Quand&#xa0;:</translation>
    </message>
    <message>
        <source>Job file</source>
        <translation>Fichier de tâches</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>Next run</source>
        <translation>Prochaine exécution</translation>
    </message>
    <message>
        <source>Schedules:</source>
        <translation>Planifications&#xa0;:</translation>
    </message>
    <message>
        <source>(save the job file first)</source>
        <translation>(enregistrez d&apos;abord le fichier de tâches)</translation>
    </message>
    <message>
        <source>No crontab line can be given either: %1.</source>
        <translation>Aucune ligne crontab ne peut être donnée non plus&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Not scheduled: %1</source>
        <translation>Non planifié&#xa0;: %1</translation>
    </message>
    <message>
        <source>This line in your crontab (crontab -e) runs the same backups:</source>
        <translation>Cette ligne dans votre crontab (crontab -e) lance les mêmes sauvegardes&#xa0;:</translation>
    </message>
    <message>
        <source>Scheduled. The runs&apos; output: journalctl --user -u %1.service</source>
        <translation>Planifié. Sortie des exécutions&#xa0;: journalctl --user -u %1.service</translation>
    </message>
    <message>
        <source>Not scheduled: </source>
        <translation>Non planifié&#xa0;: </translation>
    </message>
    <message>
        <source>Removed the schedule of </source>
        <translation>Planification supprimée&#xa0;: </translation>
    </message>
    <message>
        <source>Not removed: </source>
        <translation>Non supprimé&#xa0;: </translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Planifications</translation>
    </message>
    <message>
        <source>Crontab line</source>
        <translation>Ligne crontab</translation>
    </message>
</context>
</TS>
