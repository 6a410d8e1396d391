<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Commands</name>
    <message>
        <source>There is no file manager here to open the folder:
%1</source>
        <translation>Es ist kein Dateimanager eingerichtet, der den Ordner öffnen kann:
%1</translation>
    </message>
    <message>
        <source>You have no permission to open the folder &quot;%1&quot;.</source>
        <translation>Sie haben keine Berechtigung, den Ordner „%1“ zu öffnen.</translation>
    </message>
    <message>
        <source>A part of &quot;%1&quot; is a file, not a folder.</source>
        <translation>Ein Teil von „%1“ ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder.</source>
        <translation>„%1“ ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on a disk that can only be read.</source>
        <translation>„%1“ liegt auf einem schreibgeschützten Datenträger.</translation>
    </message>
    <message>
        <source>You have no permission to write in &quot;%1&quot;.</source>
        <translation>Sie haben keine Schreibberechtigung für „%1“.</translation>
    </message>
    <message>
        <source>You have no permission to make a folder in &quot;%1&quot;.</source>
        <translation>Sie haben keine Berechtigung, in „%1“ einen Ordner anzulegen.</translation>
    </message>
    <message>
        <source>Information</source>
        <extracomment>Title of a message box that tells something</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>Title of a message box that asks before doing something</extracomment>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Please add folder or files to be classfied.</source>
        <translation>Bitte fügen Sie die zu sortierenden Ordner oder Dateien hinzu.</translation>
    </message>
    <message>
        <source>You have not specified conditions(on left panel)!</source>
        <translation>Sie haben keine Bedingung gewählt (im linken Bereich)!</translation>
    </message>
    <message>
        <source>Do you run it now? or click &apos;No&apos; to preview.
%1</source>
        <extracomment>%1 says how many items go where, and how: &quot;3 items will be moved to /home/me/out.&quot;</extracomment>
        <translation>Jetzt ausführen? Oder klicken Sie auf „Nein“ für eine Vorschau.
%1</translation>
    </message>
    <message>
        <source>No word in the list.</source>
        <translation>Die Liste enthält kein Wort.</translation>
    </message>
    <message>
        <source>No subfolder name was inputted.</source>
        <translation>Es wurde kein Name für den Unterordner eingegeben.</translation>
    </message>
    <message>
        <source>No file type(extension part) was inputted.</source>
        <translation>Es wurde kein Dateityp (keine Dateiendung) eingegeben.</translation>
    </message>
    <message>
        <source>No one kind of file types is selected.</source>
        <translation>Es ist keine Dateityp-Kategorie ausgewählt.</translation>
    </message>
    <message>
        <source>No subfolder name inputted.</source>
        <translation>Kein Name für die Unterordner eingegeben.</translation>
    </message>
    <message>
        <source>The undo journal could not be written, so nothing was moved or copied.
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Das Rückgängig-Protokoll konnte nicht geschrieben werden, daher wurde nichts verschoben oder kopiert.
%1</translation>
    </message>
    <message>
        <source>The items will be moved to %1.</source>
        <translation>Die Elemente werden nach %1 verschoben.</translation>
    </message>
    <message>
        <source>The items will be moved.</source>
        <translation>Die Elemente werden verschoben.</translation>
    </message>
    <message>
        <source>The items will be copied to %1.</source>
        <translation>Die Elemente werden nach %1 kopiert.</translation>
    </message>
    <message>
        <source>The items will be copied.</source>
        <translation>Die Elemente werden kopiert.</translation>
    </message>
    <message>
        <source>1 item will be moved to %1.</source>
        <translation>1 Element wird nach %1 verschoben.</translation>
    </message>
    <message>
        <source>1 item will be moved.</source>
        <translation>1 Element wird verschoben.</translation>
    </message>
    <message>
        <source>1 item will be copied to %1.</source>
        <translation>1 Element wird nach %1 kopiert.</translation>
    </message>
    <message>
        <source>1 item will be copied.</source>
        <translation>1 Element wird kopiert.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be moved to %1.</source>
        <translation>
            <numerusform>%Ln Element wird nach %1 verschoben.</numerusform>
            <numerusform>%Ln Elemente werden nach %1 verschoben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be moved.</source>
        <translation>
            <numerusform>%Ln Element wird verschoben.</numerusform>
            <numerusform>%Ln Elemente werden verschoben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be copied to %1.</source>
        <translation>
            <numerusform>%Ln Element wird nach %1 kopiert.</numerusform>
            <numerusform>%Ln Elemente werden nach %1 kopiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be copied.</source>
        <translation>
            <numerusform>%Ln Element wird kopiert.</numerusform>
            <numerusform>%Ln Elemente werden kopiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Another Orvella window is running, previewing or undoing now.
Wait until it has finished?</source>
        <translation>Ein anderes Orvella-Fenster führt gerade einen Durchlauf, eine Vorschau oder ein Rückgängigmachen aus.
Warten, bis es fertig ist?</translation>
    </message>
    <message>
        <source>You have not specified result location!</source>
        <translation>Sie haben keinen Ergebnisordner angegeben!</translation>
    </message>
    <message>
        <source>It is not a full path: it must start with &quot;/&quot;.</source>
        <extracomment>Why a result location is refused</extracomment>
        <translation>Der Pfad ist nicht vollständig: Er muss mit „/“ beginnen.</translation>
    </message>
    <message>
        <source>A &quot;..&quot; in it cannot be followed.</source>
        <extracomment>Why a result location is refused</extracomment>
        <translation>Ein darin enthaltenes „..“ kann nicht aufgelöst werden.</translation>
    </message>
    <message>
        <source>You specified an invalid path of result location!
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Der angegebene Pfad des Ergebnisordners ist ungültig!
%1</translation>
    </message>
    <message>
        <source>Can not create result folder:%1</source>
        <translation>Der Ergebnisordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Preview done.</source>
        <translation>Vorschau fertig.</translation>
    </message>
    <message>
        <source>1 subfolder was not included: tick &quot;Include subfolders&quot; to sort what they hold.</source>
        <extracomment>&quot;Include subfolders&quot; is the check box of that name</extracomment>
        <translation>1 Unterordner wurde nicht einbezogen: Aktivieren Sie „Unterordner einbeziehen“, um seinen Inhalt zu sortieren.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln subfolders were not included: tick &quot;Include subfolders&quot; to sort what they hold.</source>
        <extracomment>&quot;Include subfolders&quot; is the check box of that name</extracomment>
        <translation>
            <numerusform>%Ln Unterordner wurde nicht einbezogen: Aktivieren Sie „Unterordner einbeziehen“, um seinen Inhalt zu sortieren.</numerusform>
            <numerusform>%Ln Unterordner wurden nicht einbezogen: Aktivieren Sie „Unterordner einbeziehen“, um ihren Inhalt zu sortieren.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be transferred: %1.</source>
        <extracomment>%1 is the reason the first of them stayed</extracomment>
        <translation>1 Datei konnte nicht übertragen werden: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be transferred: %1.</source>
        <extracomment>%1 is the reason the first of them stayed</extracomment>
        <translation>
            <numerusform>%n Datei konnte nicht übertragen werden: %1.</numerusform>
            <numerusform>%n Dateien konnten nicht übertragen werden: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 identical file was already there.</source>
        <translation>1 identische Datei war bereits vorhanden.</translation>
    </message>
    <message numerus="yes">
        <source>%n identical files were already there.</source>
        <translation>
            <numerusform>%n identische Datei war bereits vorhanden.</numerusform>
            <numerusform>%n identische Dateien waren bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped: 1 file was classified, the rest were left where they were.</source>
        <translation>Angehalten: 1 Datei wurde einsortiert, die übrigen blieben an ihrem Platz.</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %Ln files were classified, the rest were left where they were.</source>
        <translation>
            <numerusform>Angehalten: %Ln Datei wurde einsortiert, die übrigen blieben an ihrem Platz.</numerusform>
            <numerusform>Angehalten: %Ln Dateien wurden einsortiert, die übrigen blieben an ihrem Platz.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Classify done. %n files were classified!</source>
        <translation>
            <numerusform>Sortieren fertig. %n Datei wurde einsortiert!</numerusform>
            <numerusform>Sortieren fertig. %n Dateien wurden einsortiert!</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo journal could not be written: %1.
The run was stopped; what was moved before stays in the journal.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>Das Rückgängig-Protokoll konnte nicht geschrieben werden: %1.
Der Durchlauf wurde angehalten; was bis dahin verschoben wurde, bleibt im Protokoll.</translation>
    </message>
    <message numerus="yes">
        <source>%n Classification completed!</source>
        <translation>
            <numerusform>Sortieren abgeschlossen: %n Datei einsortiert!</numerusform>
            <numerusform>Sortieren abgeschlossen: %n Dateien einsortiert!</numerusform>
        </translation>
    </message>
    <message>
        <source>You can check result to decide if UNDO now.
Open the result location now?</source>
        <translation>Sie können das Ergebnis prüfen und dann entscheiden, ob Sie es RÜCKGÄNGIG machen.
Ergebnisordner jetzt öffnen?</translation>
    </message>
    <message>
        <source>Do you want to STOP the operation?</source>
        <translation>Möchten Sie den Vorgang ANHALTEN?</translation>
    </message>
    <message>
        <source>Do you want to STOP and EXIT?</source>
        <translation>Möchten Sie ANHALTEN und BEENDEN?</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>File: </source>
        <extracomment>Status bar head before the path of the item being sorted</extracomment>
        <translation>Datei: </translation>
    </message>
    <message>
        <source>Moving </source>
        <extracomment>Status bar head before the path of the item being moved</extracomment>
        <translation>Wird verschoben: </translation>
    </message>
    <message>
        <source>Copying </source>
        <extracomment>Status bar head before the path of the item being copied</extracomment>
        <translation>Wird kopiert: </translation>
    </message>
    <message>
        <source>Categories: </source>
        <extracomment>Running counts in the status bar: &quot;Files: 12, Categories: 3&quot; (a preview)</extracomment>
        <translation>Kategorien: </translation>
    </message>
    <message>
        <source>New Categories: </source>
        <extracomment>Running counts in the status bar: &quot;Files: 12, New Categories: 3&quot; (a run)</extracomment>
        <translation>Neue Kategorien: </translation>
    </message>
    <message>
        <source>Can not create new folder: %1, continue?</source>
        <translation>Der neue Ordner kann nicht angelegt werden: %1. Fortfahren?</translation>
    </message>
    <message>
        <source>No free name for a new subfolder: %1</source>
        <translation>Kein freier Name für einen neuen Unterordner: %1</translation>
    </message>
    <message>
        <source>it was changed while it was moved</source>
        <translation>sie wurde während des Verschiebens geändert</translation>
    </message>
    <message>
        <source>it was renamed or moved away by another program while it was moved</source>
        <translation>sie wurde während des Verschiebens von einem anderen Programm umbenannt oder verschoben</translation>
    </message>
    <message>
        <source>it left its place while it was moved, and nothing shows where to: its copy stays in the result</source>
        <translation>sie hat während des Verschiebens ihren Platz verlassen, ohne dass erkennbar ist, wohin; die Kopie bleibt im Ergebnis</translation>
    </message>
    <message>
        <source>Making 1 moved file safe on the destination…</source>
        <translation>1 verschobene Datei wird am Ziel sicher gespeichert…</translation>
    </message>
    <message numerus="yes">
        <source>Making %Ln moved files safe on the destination…</source>
        <translation>
            <numerusform>%Ln verschobene Datei wird am Ziel sicher gespeichert…</numerusform>
            <numerusform>%Ln verschobene Dateien werden am Ziel sicher gespeichert…</numerusform>
        </translation>
    </message>
    <message>
        <source>Making the moved files of the stopped run safe on the destination…</source>
        <translation>Die verschobenen Dateien des angehaltenen Durchlaufs werden am Ziel sicher gespeichert…</translation>
    </message>
    <message>
        <source>1 file of the stopped run stayed in its source: %1</source>
        <translation>1 Datei des angehaltenen Durchlaufs blieb in ihrer Quelle: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n files of the stopped run stayed in their source: %1</source>
        <translation>
            <numerusform>%n Datei des angehaltenen Durchlaufs blieb in ihrer Quelle: %1</numerusform>
            <numerusform>%n Dateien des angehaltenen Durchlaufs blieben in ihrer Quelle: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>„%1“ ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Die Datei „%1“ kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Information</source>
        <extracomment>Title of a message box that tells something</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>Title of a message box that asks before going on</extracomment>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of a message box that tells of a failure</extracomment>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>[Target Folder]</source>
        <extracomment>The top of the preview while no result location is given</extracomment>
        <translation>[Ergebnisordner]</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>&quot;%1&quot; is larger than a profile can be.</source>
        <translation>„%1“ ist größer, als ein Profil sein darf.</translation>
    </message>
    <message>
        <source>Line %1 is not of the form key=value and was ignored.</source>
        <translation>Zeile %1 hat nicht die Form Schlüssel=Wert und wurde ignoriert.</translation>
    </message>
    <message>
        <source>Unknown key &quot;%1&quot; on line %2 was ignored.</source>
        <translation>Der unbekannte Schlüssel „%1“ in Zeile %2 wurde ignoriert.</translation>
    </message>
    <message>
        <source>Key &quot;%1&quot; on line %2 repeats line %3 and was ignored.</source>
        <translation>Der Schlüssel „%1“ in Zeile %2 wiederholt Zeile %3 und wurde ignoriert.</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; on line %2 was ignored: %3.</source>
        <extracomment>%3 says why: &quot;it is not a whole number&quot;</extracomment>
        <translation>Der Wert von „%1“ in Zeile %2 wurde ignoriert: %3.</translation>
    </message>
    <message>
        <source>A profile needs a name.</source>
        <translation>Ein Profil braucht einen Namen.</translation>
    </message>
    <message>
        <source>A profile name may be at most 100 bytes long.</source>
        <translation>Ein Profilname darf höchstens 100 Byte lang sein.</translation>
    </message>
    <message>
        <source>A profile name cannot start with a dot.</source>
        <translation>Ein Profilname darf nicht mit einem Punkt beginnen.</translation>
    </message>
    <message>
        <source>A profile name must be valid UTF-8 text.</source>
        <translation>Ein Profilname muss gültiger UTF-8-Text sein.</translation>
    </message>
    <message>
        <source>A profile name cannot hold a slash or a backslash.</source>
        <translation>Ein Profilname darf keinen Schrägstrich und keinen umgekehrten Schrägstrich enthalten.</translation>
    </message>
    <message>
        <source>A profile name cannot hold control characters.</source>
        <translation>Ein Profilname darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; could not be saved: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation>Das Profil „%1“ konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>„%1“ ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file.</source>
        <translation>„%1“ ist keine Textdatei.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it holds a zero byte</source>
        <translation>der Wert enthält ein Nullbyte</translation>
    </message>
    <message>
        <source>a folder name cannot hold control characters or any of \ / : * ? &quot; &lt; &gt; |</source>
        <translation>ein Ordnername darf weder Steuerzeichen noch eines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten</translation>
    </message>
    <message>
        <source>it is longer than a path can be</source>
        <translation>der Wert ist länger, als ein Pfad sein darf</translation>
    </message>
    <message>
        <source>it is longer than its field can hold</source>
        <translation>der Wert ist länger, als sein Feld fassen kann</translation>
    </message>
    <message>
        <source>an item holds a zero byte</source>
        <translation>ein Eintrag enthält ein Nullbyte</translation>
    </message>
    <message>
        <source>a word is longer than a folder name can be</source>
        <translation>ein Wort ist länger, als ein Ordnername sein darf</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an absolute path</source>
        <translation>„%1“ ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>a path is longer than a path can be</source>
        <translation>ein Pfad ist länger, als ein Pfad sein darf</translation>
    </message>
    <message>
        <source>empty</source>
        <extracomment>An empty value, in a list of the values a setting may have</extracomment>
        <translation>leer</translation>
    </message>
    <message>
        <source>it is none of %1</source>
        <extracomment>%1 lists the values a setting may have: &quot;KB, MB, GB&quot;</extracomment>
        <translation>der Wert ist keiner von %1</translation>
    </message>
    <message>
        <source>it holds a broken escape</source>
        <translation>der Wert enthält eine fehlerhafte Escape-Sequenz</translation>
    </message>
    <message>
        <source>it is not true or false</source>
        <translation>der Wert ist weder true noch false</translation>
    </message>
    <message>
        <source>it is not a whole number</source>
        <translation>der Wert ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>it is not between %1 and %2</source>
        <translation>der Wert liegt nicht zwischen %1 und %2</translation>
    </message>
    <message>
        <source>the key is unknown</source>
        <translation>der Schlüssel ist unbekannt</translation>
    </message>
    <message>
        <source>it is not a text file</source>
        <translation>sie ist keine Textdatei</translation>
    </message>
    <message>
        <source>line %1 is longer than a folder name can be</source>
        <translation>Zeile %1 ist länger, als ein Ordnername sein darf</translation>
    </message>
    <message>
        <source>The saved word list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Die gespeicherte Wortliste konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The saved word list &quot;%1&quot; was not loaded: %2.</source>
        <extracomment>%2 says why</extracomment>
        <translation>Die gespeicherte Wortliste „%1“ wurde nicht geladen: %2.</translation>
    </message>
    <message>
        <source>Some values in the settings file are damaged and were not used: %1.</source>
        <extracomment>%1 lists the names of the values in the settings file</extracomment>
        <translation>Einige Werte in der Einstellungsdatei sind beschädigt und wurden nicht verwendet: %1.</translation>
    </message>
    <message>
        <source>The stored name of the first &quot;Other:&quot; type was not used: %1.</source>
        <extracomment>&quot;Other:&quot; is the label of the two types of one&apos;s own; %1 says why</extracomment>
        <translation>Der gespeicherte Name des ersten Typs „Andere:“ wurde nicht verwendet: %1.</translation>
    </message>
    <message>
        <source>The stored name of the second &quot;Other:&quot; type was not used: %1.</source>
        <extracomment>&quot;Other:&quot; is the label of the two types of one&apos;s own; %1 says why</extracomment>
        <translation>Der gespeicherte Name des zweiten Typs „Andere:“ wurde nicht verwendet: %1.</translation>
    </message>
    <message>
        <source>The saved source list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Die gespeicherte Quellliste konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: it is no whole absolute path.</source>
        <translation>1 Zeile der gespeicherten Quellliste wurde übersprungen, weil sie kein vollständiger absoluter Pfad ist.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the saved source list were skipped: they are no whole absolute path.</source>
        <translation>
            <numerusform>%n Zeile der gespeicherten Quellliste wurde übersprungen, weil sie kein vollständiger absoluter Pfad ist.</numerusform>
            <numerusform>%n Zeilen der gespeicherten Quellliste wurden übersprungen, weil sie keine vollständigen absoluten Pfade sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>The kept choice &quot;%1&quot; in the settings file was not used: %2.</source>
        <extracomment>%1 is the choice&apos;s key, %2 says why</extracomment>
        <translation>Die gespeicherte Einstellung „%1“ in der Einstellungsdatei wurde nicht verwendet: %2.</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>Its first line is not &quot;%1&quot; or &quot;%2&quot;.</source>
        <extracomment>Of the undo journal; %1 and %2 are the words its first line must hold, as they are</extracomment>
        <translation>Seine erste Zeile lautet weder „%1“ noch „%2“.</translation>
    </message>
    <message>
        <source>Undo Confirmation</source>
        <extracomment>Title of the message box that asks before an Undo</extracomment>
        <translation>Rückgängig bestätigen</translation>
    </message>
    <message>
        <source>Do you want to UNDO the last operation ?</source>
        <translation>Möchten Sie den letzten Vorgang RÜCKGÄNGIG machen?</translation>
    </message>
    <message>
        <source>There is no run left to take back.</source>
        <translation>Es gibt keinen Durchlauf mehr, der rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>The undo journal could not be used, so nothing was changed.
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Das Rückgängig-Protokoll konnte nicht verwendet werden, daher wurde nichts geändert.
%1</translation>
    </message>
    <message>
        <source>Undo done.</source>
        <translation>Rückgängig gemacht.</translation>
    </message>
    <message>
        <source>%1, 1 item moved to %2</source>
        <extracomment>%1 is the date and time of the run, %2 where its items went</extracomment>
        <translation>%1, 1 Element nach %2 verschoben</translation>
    </message>
    <message>
        <source>%1, 1 item moved</source>
        <translation>%1, 1 Element verschoben</translation>
    </message>
    <message>
        <source>%1, 1 item copied to %2</source>
        <translation>%1, 1 Element nach %2 kopiert</translation>
    </message>
    <message>
        <source>%1, 1 item copied</source>
        <translation>%1, 1 Element kopiert</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items moved to %2</source>
        <translation>
            <numerusform>%1, %n Element nach %2 verschoben</numerusform>
            <numerusform>%1, %n Elemente nach %2 verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items moved</source>
        <translation>
            <numerusform>%1, %n Element verschoben</numerusform>
            <numerusform>%1, %n Elemente verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items copied to %2</source>
        <translation>
            <numerusform>%1, %n Element nach %2 kopiert</numerusform>
            <numerusform>%1, %n Elemente nach %2 kopiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items copied</source>
        <translation>
            <numerusform>%1, %n Element kopiert</numerusform>
            <numerusform>%1, %n Elemente kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo history folder &quot;%1&quot; could not be made: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation>Der Ordner „%1“ für den Rückgängig-Verlauf konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The last run&apos;s undo journal could not be kept: %1.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>Das Rückgängig-Protokoll des letzten Durchlaufs konnte nicht aufbewahrt werden: %1.</translation>
    </message>
    <message>
        <source>the original place is taken by another item</source>
        <translation>der ursprüngliche Platz ist von einem anderen Element belegt</translation>
    </message>
    <message>
        <source>it is no longer where the run put it</source>
        <translation>es liegt nicht mehr dort, wo der Durchlauf es abgelegt hat</translation>
    </message>
    <message>
        <source>the item at its destination is not the one the run put there</source>
        <translation>das Element am Ziel ist nicht das, welches der Durchlauf dort abgelegt hat</translation>
    </message>
    <message>
        <source>the copy was changed since the run</source>
        <translation>die Kopie wurde seit dem Durchlauf geändert</translation>
    </message>
    <message>
        <source>some of its items could not be put back</source>
        <translation>einige seiner Elemente konnten nicht zurückgelegt werden</translation>
    </message>
    <message>
        <source>it changed while it was put back, so it stays where the run put it</source>
        <translation>es hat sich beim Zurücklegen geändert und bleibt daher dort, wo der Durchlauf es abgelegt hat</translation>
    </message>
    <message>
        <source>the item at the original place is not proven to be the one copied, so the copy stays</source>
        <translation>das Element am ursprünglichen Platz ist nicht nachweislich das kopierte, daher bleibt die Kopie</translation>
    </message>
    <message>
        <source>It was written by an earlier version, whose journal cannot tell every file name apart.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation>Es wurde von einer früheren Version geschrieben, deren Protokoll nicht alle Dateinamen unterscheiden kann.</translation>
    </message>
    <message>
        <source>Its transfers are out of order: it was changed since the run wrote it.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation>Seine Übertragungen stehen nicht in der richtigen Reihenfolge: Es wurde geändert, nachdem der Durchlauf es geschrieben hat.</translation>
    </message>
    <message>
        <source>Its first transfers are missing: it was changed since the run wrote it.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation>Seine ersten Übertragungen fehlen: Es wurde geändert, nachdem der Durchlauf es geschrieben hat.</translation>
    </message>
    <message>
        <source>Undo %1 of %2</source>
        <extracomment>Progress of an Undo in the status bar: &quot;Undo 12 of 40&quot;</extracomment>
        <translation>Rückgängig: %1 von %2</translation>
    </message>
    <message>
        <source>Undo done. 1 item was put back.</source>
        <translation>Rückgängig gemacht. 1 Element wurde zurückgelegt.</translation>
    </message>
    <message numerus="yes">
        <source>Undo done. %Ln items were put back.</source>
        <translation>
            <numerusform>Rückgängig gemacht. %Ln Element wurde zurückgelegt.</numerusform>
            <numerusform>Rückgängig gemacht. %Ln Elemente wurden zurückgelegt.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 item could not be taken back and stay in the undo journal; Undo can try them again:</source>
        <translation>1 Element konnte nicht zurückgenommen werden und bleibt im Rückgängig-Protokoll; „Rückgängig“ kann es erneut versuchen:</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items could not be taken back and stay in the undo journal; Undo can try them again:</source>
        <translation>
            <numerusform>%Ln Element konnte nicht zurückgenommen werden und bleibt im Rückgängig-Protokoll; „Rückgängig“ kann es erneut versuchen:</numerusform>
            <numerusform>%Ln Elemente konnten nicht zurückgenommen werden und bleiben im Rückgängig-Protokoll; „Rückgängig“ kann sie erneut versuchen:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>One reason under the closing message of an Undo: &quot;2: the copy was changed since the run.&quot;</extracomment>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>1 damaged line of the undo journal was passed over.</source>
        <translation>1 beschädigte Zeile des Rückgängig-Protokolls wurde übergangen.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln damaged lines of the undo journal were passed over.</source>
        <translation>
            <numerusform>%Ln beschädigte Zeile des Rückgängig-Protokolls wurde übergangen.</numerusform>
            <numerusform>%Ln beschädigte Zeilen des Rückgängig-Protokolls wurden übergangen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%Y-%m-%d %H:%M</source>
        <extracomment>How the date and time of a run are written, as strftime() reads it: &quot;%d.%m.%Y %H:%M&quot; gives 16.12.2026 20:41</extracomment>
        <translation>%d.%m.%Y %H:%M</translation>
    </message>
    <message>
        <source>the undo journal could not be read further</source>
        <translation>das Rückgängig-Protokoll konnte nicht weiter gelesen werden</translation>
    </message>
</context>
<context>
    <name>orvella::ChangeTypesDialog</name>
    <message>
        <source>Change file type</source>
        <extracomment>Title of the dialog that edits a file type category&apos;s list of extensions</extracomment>
        <translation>Dateityp ändern</translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1:</source>
        <extracomment>Above the list of extensions: %1 is the category&apos;s folder name, as in &quot;Music:&quot;</extracomment>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>orvella::CommandActions</name>
    <message>
        <source>Undo the last operation</source>
        <extracomment>The hint of Undo, the run it takes back named under it</extracomment>
        <translation>Letzten Vorgang rückgängig machen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Classify Now</source>
        <translation>Jetzt sortieren</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview result</source>
        <translation>Vorschau des Ergebnisses</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <extracomment>A menu entry of the source list: adds a folder to it</extracomment>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add a folder</source>
        <translation>Einen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <extracomment>A menu entry of the source list: takes the chosen entries out of the list, deleting no file</extracomment>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>The hint of the Remove button: takes the chosen entries out of the source list, deleting no file</extracomment>
        <translation>Aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Add F&amp;iles</source>
        <extracomment>A menu entry of the source list: adds files to it</extracomment>
        <translation>&amp;Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The hint of the Help button; a final blank is kept apart from the shortcut that follows</extracomment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Read help </source>
        <translation>Hilfe lesen </translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The Close button&apos;s hint: ends the program</extracomment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Open the folder</source>
        <extracomment>Opens the result location in the file manager</extracomment>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <extracomment>Picks the result location</extracomment>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A button&apos;s hint (%1) followed by its shortcut (%2), e.g. &quot;Classify Now (Ctrl+R)&quot;</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>orvella::DateConditionPanel</name>
    <message>
        <source>by year</source>
        <extracomment>A level of subfolders for each year of the file&apos;s date</extracomment>
        <translation>nach Jahr</translation>
    </message>
    <message>
        <source>by file date</source>
        <translation>nach Dateidatum</translation>
    </message>
    <message>
        <source>by month</source>
        <translation>nach Monat</translation>
    </message>
    <message>
        <source>from Jan. to Dec.</source>
        <translation>von Jan. bis Dez.</translation>
    </message>
    <message>
        <source>by week</source>
        <translation>nach Wochentag</translation>
    </message>
    <message>
        <source>from Mon. to Sun.</source>
        <translation>von Mo. bis So.</translation>
    </message>
    <message>
        <source>by day</source>
        <translation>nach Tag</translation>
    </message>
    <message>
        <source>from 1st to 31st</source>
        <translation>vom 1. bis zum 31.</translation>
    </message>
    <message>
        <source>by hour</source>
        <extracomment>The hint of &quot;by hour&quot;: the hours of a day</extracomment>
        <translation>nach Stunde</translation>
    </message>
    <message>
        <source>from 1st to 24th</source>
        <translation>von der 1. bis zur 24. Stunde</translation>
    </message>
    <message>
        <source>include minute</source>
        <extracomment>Under &quot;by hour&quot;: the hour&apos;s folder names also hold the minute</extracomment>
        <translation>mit Minuten</translation>
    </message>
    <message>
        <source>include second</source>
        <extracomment>Under &quot;include minute&quot;: the folder names also hold the second</extracomment>
        <translation>mit Sekunden</translation>
    </message>
    <message>
        <source>Select a file time type: </source>
        <translation>Zeitstempel der Datei: </translation>
    </message>
    <message>
        <source>Creation Time</source>
        <translation>Erstellungszeit</translation>
    </message>
    <message>
        <source>Last Access Time</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <source>Last Write Time</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Date Taken</source>
        <extracomment>When a photo or film was taken, as its camera wrote it</extracomment>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>Grouped subfolders</source>
        <extracomment>The levels nest: month folders inside year folders, and so on</extracomment>
        <translation>Unterordner verschachteln</translation>
    </message>
    <message>
        <source>Use number Month</source>
        <extracomment>Folder names write the month as a number (&quot;7&quot;)</extracomment>
        <translation>Monat als Zahl</translation>
    </message>
    <message>
        <source>Use number of month and weekday</source>
        <translation>Monat und Wochentag als Zahl</translation>
    </message>
    <message>
        <source>Use Abbr. Month</source>
        <extracomment>Folder names write the month abbreviated (&quot;Jul&quot;)</extracomment>
        <translation>Monat abgekürzt</translation>
    </message>
    <message>
        <source>Abbr. name of month and weekday</source>
        <translation>Monats- und Wochentagsname abgekürzt</translation>
    </message>
</context>
<context>
    <name>orvella::FolderNameGuard</name>
    <message>
        <source>You should remove one of following nine characters from input text, because they are prohibited in Windows filenames: %1</source>
        <extracomment>%1 lists the nine characters, each after a blank</extracomment>
        <translation>Bitte entfernen Sie aus der Eingabe jedes der folgenden neun Zeichen, da sie in Dateinamen mancher Betriebssysteme verboten sind: %1</translation>
    </message>
</context>
<context>
    <name>orvella::MainWindow</name>
    <message>
        <source>... and %1 more.</source>
        <extracomment>The last line of a list of passed-over choices that shows only the first few</extracomment>
        <translation>… und %1 weitere.</translation>
    </message>
    <message>
        <source>%1 [ classify many files automatically ]</source>
        <extracomment>The window&apos;s title; %1 is the program&apos;s name</extracomment>
        <translation>%1 [ viele Dateien automatisch sortieren ]</translation>
    </message>
    <message>
        <source>Some choices kept from the last use could not be used:</source>
        <translation>Einige Einstellungen der letzten Sitzung konnten nicht übernommen werden:</translation>
    </message>
    <message>
        <source>There is no web browser here to open the help:
%1</source>
        <translation>Es ist kein Webbrowser eingerichtet, der die Hilfe öffnen kann:
%1</translation>
    </message>
    <message>
        <source>Save as profile…</source>
        <translation>Als Profil speichern…</translation>
    </message>
    <message>
        <source>No saved profiles</source>
        <translation>Keine gespeicherten Profile</translation>
    </message>
    <message>
        <source>The folder of the settings file is not known, so no profile can be saved.</source>
        <translation>Der Ordner der Einstellungsdatei ist unbekannt, daher kann kein Profil gespeichert werden.</translation>
    </message>
    <message>
        <source>Name of the profile:</source>
        <translation>Name des Profils:</translation>
    </message>
    <message>
        <source>Save as profile</source>
        <translation>Als Profil speichern</translation>
    </message>
    <message>
        <source>%1 Please choose another name.</source>
        <extracomment>%1 says what is wrong with the typed profile name</extracomment>
        <translation>%1 Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Ein Profil namens „%1“ existiert bereits. Möchten Sie es ersetzen?</translation>
    </message>
    <message>
        <source>A profile can be loaded once the command under way has finished.</source>
        <translation>Ein Profil kann geladen werden, sobald der laufende Vorgang beendet ist.</translation>
    </message>
    <message>
        <source>the folder of the settings file is not known.</source>
        <extracomment>Ends &quot;The profile &quot;...&quot; could not be loaded: &quot;</extracomment>
        <translation>der Ordner der Einstellungsdatei ist unbekannt.</translation>
    </message>
    <message>
        <source>it could not be read.</source>
        <extracomment>Ends &quot;The profile &quot;...&quot; could not be loaded: &quot;</extracomment>
        <translation>es konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; could not be loaded: %2</source>
        <extracomment>%1 is the profile&apos;s name, %2 says why</extracomment>
        <translation>Das Profil „%1“ konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; was loaded. What could not be used was passed over:</source>
        <translation>Das Profil „%1“ wurde geladen. Was nicht verwendet werden konnte, wurde übergangen:</translation>
    </message>
</context>
<context>
    <name>orvella::ModeTree</name>
    <message>
        <source>Classification conditions</source>
        <translation>Sortierbedingungen</translation>
    </message>
    <message>
        <source>Auto-Classify Files</source>
        <extracomment>The root of the tree of conditions, each node under it a way to sort files into subfolders</extracomment>
        <translation>Dateien sortieren</translation>
    </message>
    <message>
        <source>by file date</source>
        <translation>nach Dateidatum</translation>
    </message>
    <message>
        <source>by file name</source>
        <translation>nach Dateinamen</translation>
    </message>
    <message>
        <source>by file number</source>
        <extracomment>Sorts files into numbered subfolders of at most so many files each</extracomment>
        <translation>nach Dateianzahl</translation>
    </message>
    <message>
        <source>by file type</source>
        <translation>nach Dateityp</translation>
    </message>
    <message>
        <source>by file size</source>
        <translation>nach Dateigröße</translation>
    </message>
</context>
<context>
    <name>orvella::NameConditionPanel</name>
    <message>
        <source>by head letters of name</source>
        <extracomment>A subfolder for each first few letters of the file names</extracomment>
        <translation>nach Anfangsbuchstaben</translation>
    </message>
    <message>
        <source>Number of letters: </source>
        <translation>Anzahl Buchstaben: </translation>
    </message>
    <message>
        <source>by word of the below list </source>
        <extracomment>A subfolder for each word of the list under it that a file name holds</extracomment>
        <translation>nach Wörtern der Liste unten </translation>
    </message>
    <message>
        <source>[one line as one subfolder] </source>
        <translation>[eine Zeile je Unterordner] </translation>
    </message>
    <message>
        <source>Save as</source>
        <extracomment>Saves the word list to a file; a narrow button</extracomment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Loads the word list from a file; a narrow button</extracomment>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save As</source>
        <extracomment>Title of the dialog that saves the word list</extracomment>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in parentheses stays as it is</extracomment>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Title of the dialog that loads the word list</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters, parted by &quot;;;&quot;: the patterns in parentheses stay as they are</extracomment>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>orvella::NumberConditionPanel</name>
    <message>
        <source>Specify Max. files number in each subfolder: </source>
        <translation>Höchstzahl an Dateien je Unterordner: </translation>
    </message>
    <message>
        <source>Specify a subfolder name: </source>
        <extracomment>The numbered subfolders are named after it</extracomment>
        <translation>Name der Unterordner: </translation>
    </message>
</context>
<context>
    <name>orvella::OptionsPanel</name>
    <message>
        <source>[More Options]</source>
        <extracomment>The heading over the options under the condition panels</extracomment>
        <translation>[Weitere Optionen]</translation>
    </message>
    <message>
        <source>Move source files</source>
        <translation>Dateien verschieben</translation>
    </message>
    <message>
        <source>or Copy if dont select Move</source>
        <translation>Ohne Haken werden die Dateien kopiert</translation>
    </message>
    <message>
        <source>Take companions along</source>
        <extracomment>Files that belong to a photo and go with it</extracomment>
        <translation>Begleitdateien mitnehmen</translation>
    </message>
    <message>
        <source>A photo&apos;s sidecars (.xmp, .aae, .thm, .lrv, .srt), its export .json, a Live photo&apos;s movie and a RAW beside its JPEG go where the photo goes</source>
        <translation>Die Begleitdateien eines Fotos (.xmp, .aae, .thm, .lrv, .srt), seine .json-Datei aus dem Export, der Film eines Live-Fotos und eine RAW-Datei neben ihrem JPEG kommen dorthin, wohin das Foto kommt</translation>
    </message>
    <message>
        <source>Identical file already there:</source>
        <extracomment>Above the list of what becomes of a file whose twin of the same bytes is in the category folder</extracomment>
        <translation>Identische Datei vorhanden:</translation>
    </message>
    <message>
        <source>Number it</source>
        <translation>Nummerieren</translation>
    </message>
    <message>
        <source>Leave it where it is</source>
        <translation>Liegen lassen</translation>
    </message>
    <message>
        <source>Put it in Duplicates</source>
        <extracomment>&quot;Duplicates&quot; is the name of the subfolder, which stays English</extracomment>
        <translation>In Duplicates ablegen</translation>
    </message>
    <message>
        <source>When a file of the very same bytes already has its name in the category folder: number it as any other name clash, leave it where it is, or put it into a &quot;Duplicates&quot; subfolder of the category</source>
        <extracomment>&quot;Duplicates&quot; is the name of the subfolder, which stays English</extracomment>
        <translation>Wenn im Kategorieordner schon eine gleichnamige Datei mit genau demselben Inhalt liegt: wie jeden anderen Namenskonflikt nummerieren, liegen lassen oder in einen Unterordner „Duplicates“ der Kategorie ablegen</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Include folder name</source>
        <extracomment>Folders of the sources are sorted too, by their own names</extracomment>
        <translation>Ordner mitsortieren</translation>
    </message>
    <message>
        <source>Only classify subfolder</source>
        <translation>Nur Unterordner sortieren</translation>
    </message>
    <message>
        <source>Exclude shortcut</source>
        <extracomment>Leaves links to other files where they are</extracomment>
        <translation>Ohne Verknüpfungen</translation>
    </message>
    <message>
        <source>Exclude folder info file</source>
        <extracomment>A file a file manager keeps in a folder for its look, such as desktop.ini</extracomment>
        <translation>Ohne Ordner-Infodateien</translation>
    </message>
    <message>
        <source>The file is used for folder configure</source>
        <translation>Datei mit den Anzeigeeinstellungen eines Ordners</translation>
    </message>
    <message>
        <source>Exclude pic thumb file</source>
        <extracomment>Thumbnail cache files such as Thumbs.db</extracomment>
        <translation>Ohne Miniaturansichten</translation>
    </message>
    <message>
        <source>Limit Preview number</source>
        <extracomment>The preview lists at most the number under it</extracomment>
        <translation>Vorschau begrenzen</translation>
    </message>
    <message>
        <source>File type filter:</source>
        <translation>Dateityp-Filter:</translation>
    </message>
    <message>
        <source>Music Files</source>
        <translation>Musikdateien</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Vedio Files</source>
        <extracomment>Video files</extracomment>
        <translation>Videodateien</translation>
    </message>
    <message>
        <source>Program Files</source>
        <translation>Programmdateien</translation>
    </message>
    <message>
        <source>Document Files</source>
        <translation>Dokumentdateien</translation>
    </message>
    <message>
        <source>Custom Files</source>
        <extracomment>The filter&apos;s list of extensions typed by the person</extracomment>
        <translation>Eigene Dateitypen</translation>
    </message>
    <message>
        <source>Seperate each with &apos;;&apos;</source>
        <extracomment>The extensions of the filter&apos;s list are parted by &quot;;&quot;</extracomment>
        <translation>Mehrere mit „;“ trennen</translation>
    </message>
    <message>
        <source>Do not support folder size.</source>
        <extracomment>Said when a folder option is ticked under the &quot;by file size&quot; condition</extracomment>
        <translation>Ordnergrößen werden nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>orvella::PreviewPane</name>
    <message>
        <source>Preview results here</source>
        <extracomment>Over the empty preview, in large letters; also the preview&apos;s name for assistive technology</extracomment>
        <translation>Hier erscheint die Vorschau</translation>
    </message>
</context>
<context>
    <name>orvella::ResultLocationRow</name>
    <message>
        <source>Result Location: </source>
        <extracomment>Before the folder where the category folders go</extracomment>
        <translation>Ergebnisordner: </translation>
    </message>
    <message>
        <source>Select a folder to Save result</source>
        <extracomment>Title of the folder picker for the result location</extracomment>
        <translation>Ordner für das Ergebnis wählen</translation>
    </message>
    <message>
        <source>The result folder does not exist!</source>
        <translation>Der Ergebnisordner existiert nicht!</translation>
    </message>
</context>
<context>
    <name>orvella::SizeConditionPanel</name>
    <message>
        <source>byte</source>
        <extracomment>A unit of file size in the size condition&apos;s list</extracomment>
        <translation>Byte</translation>
    </message>
    <message>
        <source>KB</source>
        <extracomment>Kilobytes</extracomment>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <extracomment>Megabytes</extracomment>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <extracomment>Gigabytes</extracomment>
        <translation>GB</translation>
    </message>
    <message>
        <source>Specify step of file size: </source>
        <translation>Schrittweite der Dateigröße: </translation>
    </message>
</context>
<context>
    <name>orvella::SourceListPane</name>
    <message>
        <source>1 line of the saved source list was skipped: it is not an absolute path.</source>
        <translation>1 Zeile der gespeicherten Quellliste wurde übersprungen, weil sie kein absoluter Pfad ist.</translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: it is too long for a path.</source>
        <translation>1 Zeile der gespeicherten Quellliste wurde übersprungen, weil sie für einen Pfad zu lang ist.</translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: the file ends in the middle of it.</source>
        <translation>1 Zeile der gespeicherten Quellliste wurde übersprungen, weil die Datei mitten in der Zeile endet.</translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: they are not absolute paths.</source>
        <translation>%1 Zeilen der gespeicherten Quellliste wurden übersprungen, weil sie keine absoluten Pfade sind.</translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: they are too long for a path.</source>
        <translation>%1 Zeilen der gespeicherten Quellliste wurden übersprungen, weil sie für einen Pfad zu lang sind.</translation>
    </message>
    <message>
        <source>%1 not absolute</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation>%1 nicht absolut</translation>
    </message>
    <message>
        <source>%1 too long for a path</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation>%1 zu lang für einen Pfad</translation>
    </message>
    <message>
        <source>the last one cut short</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation>die letzte unvollständig</translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: %2.</source>
        <extracomment>%2 lists the reasons, parted by commas</extracomment>
        <translation>%1 Zeilen der gespeicherten Quellliste wurden übersprungen: %2.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Add folder and file to be classified</source>
        <extracomment>The source list&apos;s column header</extracomment>
        <translation>Zu sortierende Ordner und Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add folder or files here</source>
        <extracomment>Over the empty source list, in large letters</extracomment>
        <translation>Ordner oder Dateien hier hinzufügen</translation>
    </message>
    <message>
        <source>Load last list</source>
        <extracomment>Brings back the source list of the last use</extracomment>
        <translation>Letzte Liste laden</translation>
    </message>
    <message>
        <source>Add a folder to list</source>
        <extracomment>Title of the folder picker</extracomment>
        <translation>Ordner zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Add files</source>
        <extracomment>Title of the file dialog that adds files to the source list</extracomment>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in parentheses stays as it is</extracomment>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The saved source list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Die gespeicherte Quellliste konnte nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>orvella::StatusBar</name>
    <message>
        <source>Status</source>
        <extracomment>Read by assistive technology: the status bar&apos;s panel that names the item or phase</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Counts</source>
        <extracomment>Read by assistive technology: the status bar&apos;s panel of counts</extracomment>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Progress</source>
        <extracomment>Read by assistive technology: the progress of a pass in the status bar</extracomment>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>orvella::Toolbar</name>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>A toolbar button that adds a folder to the sources; short</extracomment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <extracomment>A toolbar button that adds files to the sources; short</extracomment>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>A toolbar button that takes the chosen entries out of the source list; short</extracomment>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Profiles</source>
        <extracomment>Read by assistive technology only: the button shows a picture</extracomment>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>A toolbar button that ends the program; short</extracomment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Profiles: save the choices, or load them</source>
        <translation>Profile: Einstellungen speichern oder laden</translation>
    </message>
</context>
<context>
    <name>orvella::TypeConditionPanel</name>
    <message>
        <source>Change</source>
        <extracomment>Beside each file type category: edits its list of extensions; a narrow button</extracomment>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Classify to every type </source>
        <translation>Ein Ordner je Endung </translation>
    </message>
    <message>
        <source>Use extension part as its folder name</source>
        <translation>Die Dateiendung wird zum Ordnernamen</translation>
    </message>
    <message>
        <source>Other:</source>
        <extracomment>A check box before a field where a folder name of one&apos;s own is typed, as in &quot;Other: Scans&quot;; short</extracomment>
        <translation>Andere:</translation>
    </message>
    <message>
        <source>Type:</source>
        <extracomment>Before the field of extensions that go into the &quot;Other:&quot; folder; short</extracomment>
        <translation>Typ:</translation>
    </message>
</context>
<context>
    <name>orvella::WindowEngineHost</name>
    <message>
        <source>about %1 s left</source>
        <extracomment>Progress in the status bar: the seconds a pass has left</extracomment>
        <translation>noch etwa %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <extracomment>Progress in the status bar: the minutes a pass has left</extracomment>
        <translation>noch etwa %1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <extracomment>Progress in the status bar: the hours a pass has left</extracomment>
        <translation>noch etwa %1 h</translation>
    </message>
    <message>
        <source>%1 items, %2 a second</source>
        <extracomment>Progress in the status bar while the number of items is not known yet: items so far, and how many a second</extracomment>
        <translation>%1 Elemente, %2 pro Sekunde</translation>
    </message>
    <message>
        <source>%1 item</source>
        <translation>%1 Element</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 Elemente</translation>
    </message>
    <message>
        <source>%1 of %2, %3</source>
        <extracomment>Progress in the status bar: items done of all, and the time left (&quot;about 3 min left&quot;)</extracomment>
        <translation>%1 von %2, %3</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Progress in the status bar: items done of all</extracomment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Files: %1, %2%3</source>
        <extracomment>The status bar&apos;s counts: files so far, then the engine&apos;s label and its count (&quot;Folders: 3&quot;)</extracomment>
        <translation>Dateien: %1, %2%3</translation>
    </message>
</context>
</TS>
