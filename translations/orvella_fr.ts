<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Commands</name>
    <message>
        <source>There is no file manager here to open the folder:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no permission to open the folder &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A part of &quot;%1&quot; is a file, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on a disk that can only be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no permission to write in &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no permission to make a folder in &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <extracomment>Title of a message box that tells something</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>Title of a message box that asks before doing something</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add folder or files to be classfied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have not specified conditions(on left panel)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you run it now? or click &apos;No&apos; to preview.
%1</source>
        <extracomment>%1 says how many items go where, and how: &quot;3 items will be moved to /home/me/out.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No word in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subfolder name was inputted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file type(extension part) was inputted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No one kind of file types is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subfolder name inputted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The undo journal could not be written, so nothing was moved or copied.
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items will be moved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items will be moved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items will be copied to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items will be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 item will be moved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 item will be moved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 item will be copied to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 item will be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be moved to %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be moved.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be copied to %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be copied.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Another Orvella window is running, previewing or undoing now.
Wait until it has finished?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have not specified result location!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a full path: it must start with &quot;/&quot;.</source>
        <extracomment>Why a result location is refused</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A &quot;..&quot; in it cannot be followed.</source>
        <extracomment>Why a result location is refused</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You specified an invalid path of result location!
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not create result folder:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 subfolder was not included: tick &quot;Include subfolders&quot; to sort what they hold.</source>
        <extracomment>&quot;Include subfolders&quot; is the check box of that name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln subfolders were not included: tick &quot;Include subfolders&quot; to sort what they hold.</source>
        <extracomment>&quot;Include subfolders&quot; is the check box of that name</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be transferred: %1.</source>
        <extracomment>%1 is the reason the first of them stayed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be transferred: %1.</source>
        <extracomment>%1 is the reason the first of them stayed</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 identical file was already there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n identical files were already there.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped: 1 file was classified, the rest were left where they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %Ln files were classified, the rest were left where they were.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Classify done. %n files were classified!</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The undo journal could not be written: %1.
The run was stopped; what was moved before stays in the journal.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n Classification completed!</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>You can check result to decide if UNDO now.
Open the result location now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to STOP the operation?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to STOP and EXIT?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>File: </source>
        <extracomment>Status bar head before the path of the item being sorted</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving </source>
        <extracomment>Status bar head before the path of the item being moved</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying </source>
        <extracomment>Status bar head before the path of the item being copied</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories: </source>
        <extracomment>Running counts in the status bar: &quot;Files: 12, Categories: 3&quot; (a preview)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Categories: </source>
        <extracomment>Running counts in the status bar: &quot;Files: 12, New Categories: 3&quot; (a run)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not create new folder: %1, continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No free name for a new subfolder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was changed while it was moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was renamed or moved away by another program while it was moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it left its place while it was moved, and nothing shows where to: its copy stays in the result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making 1 moved file safe on the destination…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Making %Ln moved files safe on the destination…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Making the moved files of the stopped run safe on the destination…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file of the stopped run stayed in its source: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files of the stopped run stayed in their source: %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Information</source>
        <extracomment>Title of a message box that tells something</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>Title of a message box that asks before going on</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of a message box that tells of a failure</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>[Target Folder]</source>
        <extracomment>The top of the preview while no result location is given</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>&quot;%1&quot; is larger than a profile can be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 is not of the form key=value and was ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown key &quot;%1&quot; on line %2 was ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key &quot;%1&quot; on line %2 repeats line %3 and was ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; on line %2 was ignored: %3.</source>
        <extracomment>%3 says why: &quot;it is not a whole number&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile needs a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile name may be at most 100 bytes long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile name cannot start with a dot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile name must be valid UTF-8 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile name cannot hold a slash or a backslash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile name cannot hold control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; could not be saved: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it holds a zero byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder name cannot hold control characters or any of \ / : * ? &quot; &lt; &gt; |</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is longer than a path can be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is longer than its field can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an item holds a zero byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a word is longer than a folder name can be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an absolute path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a path is longer than a path can be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty</source>
        <extracomment>An empty value, in a list of the values a setting may have</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is none of %1</source>
        <extracomment>%1 lists the values a setting may have: &quot;KB, MB, GB&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a broken escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not between %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key is unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 is longer than a folder name can be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved word list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved word list &quot;%1&quot; was not loaded: %2.</source>
        <extracomment>%2 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some values in the settings file are damaged and were not used: %1.</source>
        <extracomment>%1 lists the names of the values in the settings file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored name of the first &quot;Other:&quot; type was not used: %1.</source>
        <extracomment>&quot;Other:&quot; is the label of the two types of one&apos;s own; %1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored name of the second &quot;Other:&quot; type was not used: %1.</source>
        <extracomment>&quot;Other:&quot; is the label of the two types of one&apos;s own; %1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved source list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: it is no whole absolute path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the saved source list were skipped: they are no whole absolute path.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The kept choice &quot;%1&quot; in the settings file was not used: %2.</source>
        <extracomment>%1 is the choice&apos;s key, %2 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>Its first line is not &quot;%1&quot; or &quot;%2&quot;.</source>
        <extracomment>Of the undo journal; %1 and %2 are the words its first line must hold, as they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo Confirmation</source>
        <extracomment>Title of the message box that asks before an Undo</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to UNDO the last operation ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no run left to take back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The undo journal could not be used, so nothing was changed.
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, 1 item moved to %2</source>
        <extracomment>%1 is the date and time of the run, %2 where its items went</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, 1 item moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, 1 item copied to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, 1 item copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items moved to %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items moved</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items copied to %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items copied</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The undo history folder &quot;%1&quot; could not be made: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last run&apos;s undo journal could not be kept: %1.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the original place is taken by another item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no longer where the run put it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item at its destination is not the one the run put there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the copy was changed since the run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some of its items could not be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it changed while it was put back, so it stays where the run put it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item at the original place is not proven to be the one copied, so the copy stays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was written by an earlier version, whose journal cannot tell every file name apart.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its transfers are out of order: it was changed since the run wrote it.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its first transfers are missing: it was changed since the run wrote it.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo %1 of %2</source>
        <extracomment>Progress of an Undo in the status bar: &quot;Undo 12 of 40&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo done. 1 item was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Undo done. %Ln items were put back.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 item could not be taken back and stay in the undo journal; Undo can try them again:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln items could not be taken back and stay in the undo journal; Undo can try them again:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>One reason under the closing message of an Undo: &quot;2: the copy was changed since the run.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 damaged line of the undo journal was passed over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln damaged lines of the undo journal were passed over.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvella::ChangeTypesDialog</name>
    <message>
        <source>Change file type</source>
        <extracomment>Title of the dialog that edits a file type category&apos;s list of extensions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:</source>
        <extracomment>Above the list of extensions: %1 is the category&apos;s folder name, as in &quot;Music:&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::CommandActions</name>
    <message>
        <source>Undo the last operation</source>
        <extracomment>The hint of Undo, the run it takes back named under it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classify Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <extracomment>A menu entry of the source list: adds a folder to it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <extracomment>A menu entry of the source list: takes the chosen entries out of the list, deleting no file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>The hint of the Remove button: takes the chosen entries out of the source list, deleting no file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add F&amp;iles</source>
        <extracomment>A menu entry of the source list: adds files to it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The hint of the Help button; a final blank is kept apart from the shortcut that follows</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read help </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The Close button&apos;s hint: ends the program</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the folder</source>
        <extracomment>Opens the result location in the file manager</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder</source>
        <extracomment>Picks the result location</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A button&apos;s hint (%1) followed by its shortcut (%2), e.g. &quot;Classify Now (Ctrl+R)&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::DateConditionPanel</name>
    <message>
        <source>by year</source>
        <extracomment>A level of subfolders for each year of the file&apos;s date</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by file date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from Jan. to Dec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from Mon. to Sun.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from 1st to 31st</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by hour</source>
        <extracomment>The hint of &quot;by hour&quot;: the hours of a day</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from 1st to 24th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>include minute</source>
        <extracomment>Under &quot;by hour&quot;: the hour&apos;s folder names also hold the minute</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>include second</source>
        <extracomment>Under &quot;include minute&quot;: the folder names also hold the second</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a file time type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Access Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Write Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Taken</source>
        <extracomment>When a photo or film was taken, as its camera wrote it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouped subfolders</source>
        <extracomment>The levels nest: month folders inside year folders, and so on</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use number Month</source>
        <extracomment>Folder names write the month as a number (&quot;7&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use number of month and weekday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Abbr. Month</source>
        <extracomment>Folder names write the month abbreviated (&quot;Jul&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbr. name of month and weekday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::FolderNameGuard</name>
    <message>
        <source>You should remove one of following nine characters from input text, because they are prohibited in Windows filenames: %1</source>
        <extracomment>%1 lists the nine characters, each after a blank</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::MainWindow</name>
    <message>
        <source>... and %1 more.</source>
        <extracomment>The last line of a list of passed-over choices that shows only the first few</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 [ classify many files automatically ]</source>
        <extracomment>The window&apos;s title; %1 is the program&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some choices kept from the last use could not be used:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no web browser here to open the help:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as profile…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the settings file is not known, so no profile can be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Please choose another name.</source>
        <extracomment>%1 says what is wrong with the typed profile name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile can be loaded once the command under way has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder of the settings file is not known.</source>
        <extracomment>Ends &quot;The profile &quot;...&quot; could not be loaded: &quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be read.</source>
        <extracomment>Ends &quot;The profile &quot;...&quot; could not be loaded: &quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; could not be loaded: %2</source>
        <extracomment>%1 is the profile&apos;s name, %2 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; was loaded. What could not be used was passed over:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::ModeTree</name>
    <message>
        <source>Classification conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Classify Files</source>
        <extracomment>The root of the tree of conditions, each node under it a way to sort files into subfolders</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by file date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by file number</source>
        <extracomment>Sorts files into numbered subfolders of at most so many files each</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by file size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::NameConditionPanel</name>
    <message>
        <source>by head letters of name</source>
        <extracomment>A subfolder for each first few letters of the file names</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of letters: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by word of the below list </source>
        <extracomment>A subfolder for each word of the list under it that a file name holds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[one line as one subfolder] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <extracomment>Saves the word list to a file; a narrow button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Loads the word list from a file; a narrow button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <extracomment>Title of the dialog that saves the word list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in parentheses stays as it is</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Title of the dialog that loads the word list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters, parted by &quot;;;&quot;: the patterns in parentheses stay as they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::NumberConditionPanel</name>
    <message>
        <source>Specify Max. files number in each subfolder: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify a subfolder name: </source>
        <extracomment>The numbered subfolders are named after it</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::OptionsPanel</name>
    <message>
        <source>[More Options]</source>
        <extracomment>The heading over the options under the condition panels</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move source files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or Copy if dont select Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take companions along</source>
        <extracomment>Files that belong to a photo and go with it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A photo&apos;s sidecars (.xmp, .aae, .thm, .lrv, .srt), its export .json, a Live photo&apos;s movie and a RAW beside its JPEG go where the photo goes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identical file already there:</source>
        <extracomment>Above the list of what becomes of a file whose twin of the same bytes is in the category folder</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave it where it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put it in Duplicates</source>
        <extracomment>&quot;Duplicates&quot; is the name of the subfolder, which stays English</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a file of the very same bytes already has its name in the category folder: number it as any other name clash, leave it where it is, or put it into a &quot;Duplicates&quot; subfolder of the category</source>
        <extracomment>&quot;Duplicates&quot; is the name of the subfolder, which stays English</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include folder name</source>
        <extracomment>Folders of the sources are sorted too, by their own names</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only classify subfolder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude shortcut</source>
        <extracomment>Leaves links to other files where they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude folder info file</source>
        <extracomment>A file a file manager keeps in a folder for its look, such as desktop.ini</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is used for folder configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude pic thumb file</source>
        <extracomment>Thumbnail cache files such as Thumbs.db</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit Preview number</source>
        <extracomment>The preview lists at most the number under it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vedio Files</source>
        <extracomment>Video files</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Files</source>
        <extracomment>The filter&apos;s list of extensions typed by the person</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seperate each with &apos;;&apos;</source>
        <extracomment>The extensions of the filter&apos;s list are parted by &quot;;&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not support folder size.</source>
        <extracomment>Said when a folder option is ticked under the &quot;by file size&quot; condition</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::PreviewPane</name>
    <message>
        <source>Preview results here</source>
        <extracomment>Over the empty preview, in large letters; also the preview&apos;s name for assistive technology</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::ResultLocationRow</name>
    <message>
        <source>Result Location: </source>
        <extracomment>Before the folder where the category folders go</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder to Save result</source>
        <extracomment>Title of the folder picker for the result location</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result folder does not exist!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::SizeConditionPanel</name>
    <message>
        <source>byte</source>
        <extracomment>A unit of file size in the size condition&apos;s list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KB</source>
        <extracomment>Kilobytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <extracomment>Megabytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <extracomment>Gigabytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify step of file size: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::SourceListPane</name>
    <message>
        <source>1 line of the saved source list was skipped: it is not an absolute path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: it is too long for a path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: the file ends in the middle of it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: they are not absolute paths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: they are too long for a path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not absolute</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 too long for a path</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last one cut short</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: %2.</source>
        <extracomment>%2 lists the reasons, parted by commas</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add folder and file to be classified</source>
        <extracomment>The source list&apos;s column header</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add folder or files here</source>
        <extracomment>Over the empty source list, in large letters</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load last list</source>
        <extracomment>Brings back the source list of the last use</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a folder to list</source>
        <extracomment>Title of the folder picker</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add files</source>
        <extracomment>Title of the file dialog that adds files to the source list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in parentheses stays as it is</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved source list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::StatusBar</name>
    <message>
        <source>Status</source>
        <extracomment>Read by assistive technology: the status bar&apos;s panel that names the item or phase</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <extracomment>Read by assistive technology: the status bar&apos;s panel of counts</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <extracomment>Read by assistive technology: the progress of a pass in the status bar</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::Toolbar</name>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>A toolbar button that adds a folder to the sources; short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <extracomment>A toolbar button that adds files to the sources; short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>A toolbar button that takes the chosen entries out of the source list; short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <extracomment>Read by assistive technology only: the button shows a picture</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>A toolbar button that ends the program; short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles: save the choices, or load them</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::TypeConditionPanel</name>
    <message>
        <source>Change</source>
        <extracomment>Beside each file type category: edits its list of extensions; a narrow button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classify to every type </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use extension part as its folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other:</source>
        <extracomment>A check box before a field where a folder name of one&apos;s own is typed, as in &quot;Other: Scans&quot;; short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <extracomment>Before the field of extensions that go into the &quot;Other:&quot; folder; short</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvella::WindowEngineHost</name>
    <message>
        <source>about %1 s left</source>
        <extracomment>Progress in the status bar: the seconds a pass has left</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <extracomment>Progress in the status bar: the minutes a pass has left</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <extracomment>Progress in the status bar: the hours a pass has left</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items, %2 a second</source>
        <extracomment>Progress in the status bar while the number of items is not known yet: items so far, and how many a second</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2, %3</source>
        <extracomment>Progress in the status bar: items done of all, and the time left (&quot;about 3 min left&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Progress in the status bar: items done of all</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files: %1, %2%3</source>
        <extracomment>The status bar&apos;s counts: files so far, then the engine&apos;s label and its count (&quot;Folders: 3&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
