<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Commands</name>
    <message>
        <source>There is no file manager here to open the folder:
%1</source>
        <translation>Aucun gestionnaire de fichiers n&apos;est disponible pour ouvrir le dossier&#xa0;:
%1</translation>
    </message>
    <message>
        <source>You have no permission to open the folder &quot;%1&quot;.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;ouvrir le dossier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>A part of &quot;%1&quot; is a file, not a folder.</source>
        <translation>Une partie de «&#xa0;%1&#xa0;» est un fichier, et non un dossier.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder.</source>
        <translation>«&#xa0;%1&#xa0;» est un fichier, et non un dossier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on a disk that can only be read.</source>
        <translation>«&#xa0;%1&#xa0;» se trouve sur un disque en lecture seule.</translation>
    </message>
    <message>
        <source>You have no permission to write in &quot;%1&quot;.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;écrire dans «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>You have no permission to make a folder in &quot;%1&quot;.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation de créer un dossier dans «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Information</source>
        <extracomment>Title of a message box that tells something</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <extracomment>Title of a message box that asks before doing something</extracomment>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Please add folder or files to be classfied.</source>
        <translation>Veuillez ajouter des dossiers ou des fichiers à classer.</translation>
    </message>
    <message>
        <source>You have not specified conditions(on left panel)!</source>
        <translation>Vous n&apos;avez défini aucune condition (dans le panneau de gauche)&#xa0;!</translation>
    </message>
    <message>
        <source>Do you run it now? or click &apos;No&apos; to preview.
%1</source>
        <extracomment>%1 says how many items go where, and how: &quot;3 items will be moved to /home/me/out.&quot;</extracomment>
        <translation>Lancer le classement maintenant&#xa0;? Sinon, cliquez sur «&#xa0;Non&#xa0;» pour afficher l&apos;aperçu.
%1</translation>
    </message>
    <message>
        <source>No word in the list.</source>
        <translation>La liste ne contient aucun mot.</translation>
    </message>
    <message>
        <source>No subfolder name was inputted.</source>
        <translation>Aucun nom de sous-dossier n&apos;a été saisi.</translation>
    </message>
    <message>
        <source>No file type(extension part) was inputted.</source>
        <translation>Aucun type de fichier (extension) n&apos;a été saisi.</translation>
    </message>
    <message>
        <source>No one kind of file types is selected.</source>
        <translation>Aucune catégorie de types de fichiers n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>No subfolder name inputted.</source>
        <translation>Aucun nom de sous-dossier saisi.</translation>
    </message>
    <message>
        <source>The undo journal could not be written, so nothing was moved or copied.
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Le journal d&apos;annulation n&apos;a pas pu être écrit&#xa0;: rien n&apos;a été déplacé ni copié.
%1</translation>
    </message>
    <message>
        <source>The items will be moved to %1.</source>
        <translation>Les éléments seront déplacés vers %1.</translation>
    </message>
    <message>
        <source>The items will be moved.</source>
        <translation>Les éléments seront déplacés.</translation>
    </message>
    <message>
        <source>The items will be copied to %1.</source>
        <translation>Les éléments seront copiés vers %1.</translation>
    </message>
    <message>
        <source>The items will be copied.</source>
        <translation>Les éléments seront copiés.</translation>
    </message>
    <message>
        <source>1 item will be moved to %1.</source>
        <translation>1 élément sera déplacé vers %1.</translation>
    </message>
    <message>
        <source>1 item will be moved.</source>
        <translation>1 élément sera déplacé.</translation>
    </message>
    <message>
        <source>1 item will be copied to %1.</source>
        <translation>1 élément sera copié vers %1.</translation>
    </message>
    <message>
        <source>1 item will be copied.</source>
        <translation>1 élément sera copié.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be moved to %1.</source>
        <translation>
            <numerusform>%Ln élément sera déplacé vers %1.</numerusform>
            <numerusform>%Ln éléments seront déplacés vers %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be moved.</source>
        <translation>
            <numerusform>%Ln élément sera déplacé.</numerusform>
            <numerusform>%Ln éléments seront déplacés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be copied to %1.</source>
        <translation>
            <numerusform>%Ln élément sera copié vers %1.</numerusform>
            <numerusform>%Ln éléments seront copiés vers %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items will be copied.</source>
        <translation>
            <numerusform>%Ln élément sera copié.</numerusform>
            <numerusform>%Ln éléments seront copiés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Another Orvella window is running, previewing or undoing now.
Wait until it has finished?</source>
        <translation>Une autre fenêtre d&apos;Orvella est en train de classer, d&apos;afficher un aperçu ou d&apos;annuler.
Attendre qu&apos;elle ait terminé&#xa0;?</translation>
    </message>
    <message>
        <source>You have not specified result location!</source>
        <translation>Vous n&apos;avez pas indiqué de dossier de destination&#xa0;!</translation>
    </message>
    <message>
        <source>It is not a full path: it must start with &quot;/&quot;.</source>
        <extracomment>Why a result location is refused</extracomment>
        <translation>Ce n&apos;est pas un chemin complet&#xa0;: il doit commencer par «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>A &quot;..&quot; in it cannot be followed.</source>
        <extracomment>Why a result location is refused</extracomment>
        <translation>Il contient «&#xa0;..&#xa0;», qui ne peut pas être suivi.</translation>
    </message>
    <message>
        <source>You specified an invalid path of result location!
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Le chemin du dossier de destination indiqué n&apos;est pas valide&#xa0;!
%1</translation>
    </message>
    <message>
        <source>Can not create result folder:%1</source>
        <translation>Impossible de créer le dossier de destination&#xa0;: %1</translation>
    </message>
    <message>
        <source>Preview done.</source>
        <translation>Aperçu terminé.</translation>
    </message>
    <message>
        <source>1 subfolder was not included: tick &quot;Include subfolders&quot; to sort what they hold.</source>
        <extracomment>&quot;Include subfolders&quot; is the check box of that name</extracomment>
        <translation>1 sous-dossier n&apos;a pas été inclus&#xa0;: cochez «&#xa0;Inclure les sous-dossiers&#xa0;» pour classer son contenu.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln subfolders were not included: tick &quot;Include subfolders&quot; to sort what they hold.</source>
        <extracomment>&quot;Include subfolders&quot; is the check box of that name</extracomment>
        <translation>
            <numerusform>%Ln sous-dossier n&apos;a pas été inclus&#xa0;: cochez «&#xa0;Inclure les sous-dossiers&#xa0;» pour classer son contenu.</numerusform>
            <numerusform>%Ln sous-dossiers n&apos;ont pas été inclus&#xa0;: cochez «&#xa0;Inclure les sous-dossiers&#xa0;» pour classer leur contenu.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be transferred: %1.</source>
        <extracomment>%1 is the reason the first of them stayed</extracomment>
        <translation>1 fichier n&apos;a pas pu être transféré&#xa0;: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be transferred: %1.</source>
        <extracomment>%1 is the reason the first of them stayed</extracomment>
        <translation>
            <numerusform>%n fichier n&apos;a pas pu être transféré&#xa0;: %1.</numerusform>
            <numerusform>%n fichiers n&apos;ont pas pu être transférés&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 identical file was already there.</source>
        <translation>1 fichier identique était déjà présent.</translation>
    </message>
    <message numerus="yes">
        <source>%n identical files were already there.</source>
        <translation>
            <numerusform>%n fichier identique était déjà présent.</numerusform>
            <numerusform>%n fichiers identiques étaient déjà présents.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped: 1 file was classified, the rest were left where they were.</source>
        <translation>Arrêté&#xa0;: 1 fichier a été classé, les autres sont restés à leur place.</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %Ln files were classified, the rest were left where they were.</source>
        <translation>
            <numerusform>Arrêté&#xa0;: %Ln fichier a été classé, les autres sont restés à leur place.</numerusform>
            <numerusform>Arrêté&#xa0;: %Ln fichiers ont été classés, les autres sont restés à leur place.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Classify done. %n files were classified!</source>
        <translation>
            <numerusform>Classement terminé. %n fichier a été classé&#xa0;!</numerusform>
            <numerusform>Classement terminé. %n fichiers ont été classés&#xa0;!</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo journal could not be written: %1.
The run was stopped; what was moved before stays in the journal.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>Le journal d&apos;annulation n&apos;a pas pu être écrit&#xa0;: %1.
L&apos;opération a été arrêtée&#xa0;; ce qui avait déjà été déplacé reste inscrit dans le journal.</translation>
    </message>
    <message numerus="yes">
        <source>%n Classification completed!</source>
        <translation>
            <numerusform>Classement terminé&#xa0;: %n fichier classé&#xa0;!</numerusform>
            <numerusform>Classement terminé&#xa0;: %n fichiers classés&#xa0;!</numerusform>
        </translation>
    </message>
    <message>
        <source>You can check result to decide if UNDO now.
Open the result location now?</source>
        <translation>Vous pouvez vérifier le résultat pour décider s&apos;il faut ANNULER dès maintenant.
Ouvrir le dossier de destination maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to STOP the operation?</source>
        <translation>Voulez-vous ARRÊTER l&apos;opération&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to STOP and EXIT?</source>
        <translation>Voulez-vous ARRÊTER et QUITTER&#xa0;?</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>File: </source>
        <extracomment>Status bar head before the path of the item being sorted</extracomment>
        <translation>Fichier&#xa0;: </translation>
    </message>
    <message>
        <source>Moving </source>
        <extracomment>Status bar head before the path of the item being moved</extracomment>
        <translation>Déplacement de </translation>
    </message>
    <message>
        <source>Copying </source>
        <extracomment>Status bar head before the path of the item being copied</extracomment>
        <translation>Copie de </translation>
    </message>
    <message>
        <source>Categories: </source>
        <extracomment>Running counts in the status bar: &quot;Files: 12, Categories: 3&quot; (a preview)</extracomment>
        <translation>Catégories&#xa0;: </translation>
    </message>
    <message>
        <source>New Categories: </source>
        <extracomment>Running counts in the status bar: &quot;Files: 12, New Categories: 3&quot; (a run)</extracomment>
        <translation>Nouvelles catégories&#xa0;: </translation>
    </message>
    <message>
        <source>Can not create new folder: %1, continue?</source>
        <translation>Impossible de créer le nouveau dossier&#xa0;: %1. Continuer&#xa0;?</translation>
    </message>
    <message>
        <source>No free name for a new subfolder: %1</source>
        <translation>Aucun nom libre pour un nouveau sous-dossier&#xa0;: %1</translation>
    </message>
    <message>
        <source>it was changed while it was moved</source>
        <translation>il a été modifié pendant son déplacement</translation>
    </message>
    <message>
        <source>it was renamed or moved away by another program while it was moved</source>
        <translation>un autre programme l&apos;a renommé ou déplacé ailleurs pendant son déplacement</translation>
    </message>
    <message>
        <source>it left its place while it was moved, and nothing shows where to: its copy stays in the result</source>
        <translation>il a quitté son emplacement pendant son déplacement, sans que rien n&apos;indique où&#xa0;: sa copie reste dans le dossier de destination</translation>
    </message>
    <message>
        <source>Making 1 moved file safe on the destination…</source>
        <translation>Mise en sûreté de 1 fichier déplacé sur la destination…</translation>
    </message>
    <message numerus="yes">
        <source>Making %Ln moved files safe on the destination…</source>
        <translation>
            <numerusform>Mise en sûreté de %Ln fichier déplacé sur la destination…</numerusform>
            <numerusform>Mise en sûreté de %Ln fichiers déplacés sur la destination…</numerusform>
        </translation>
    </message>
    <message>
        <source>Making the moved files of the stopped run safe on the destination…</source>
        <translation>Mise en sûreté sur la destination des fichiers déplacés par l&apos;opération arrêtée…</translation>
    </message>
    <message>
        <source>1 file of the stopped run stayed in its source: %1</source>
        <translation>1 fichier de l&apos;opération arrêtée est resté à sa source&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n files of the stopped run stayed in their source: %1</source>
        <translation>
            <numerusform>%n fichier de l&apos;opération arrêtée est resté à sa source&#xa0;: %1</numerusform>
            <numerusform>%n fichiers de l&apos;opération arrêtée sont restés à leur source&#xa0;: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Impossible d&apos;écrire le fichier «&#xa0;%1&#xa0;». %2</translation>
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
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of a message box that tells of a failure</extracomment>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>[Target Folder]</source>
        <extracomment>The top of the preview while no result location is given</extracomment>
        <translation>[Dossier de destination]</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>&quot;%1&quot; is larger than a profile can be.</source>
        <translation>«&#xa0;%1&#xa0;» est trop volumineux pour un profil.</translation>
    </message>
    <message>
        <source>Line %1 is not of the form key=value and was ignored.</source>
        <translation>La ligne %1 n&apos;est pas de la forme clé=valeur et a été ignorée.</translation>
    </message>
    <message>
        <source>Unknown key &quot;%1&quot; on line %2 was ignored.</source>
        <translation>La clé inconnue «&#xa0;%1&#xa0;» à la ligne %2 a été ignorée.</translation>
    </message>
    <message>
        <source>Key &quot;%1&quot; on line %2 repeats line %3 and was ignored.</source>
        <translation>La clé «&#xa0;%1&#xa0;» à la ligne %2 répète la ligne %3 et a été ignorée.</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; on line %2 was ignored: %3.</source>
        <extracomment>%3 says why: &quot;it is not a whole number&quot;</extracomment>
        <translation>La valeur de «&#xa0;%1&#xa0;» à la ligne %2 a été ignorée&#xa0;: %3.</translation>
    </message>
    <message>
        <source>A profile needs a name.</source>
        <translation>Un profil doit porter un nom.</translation>
    </message>
    <message>
        <source>A profile name may be at most 100 bytes long.</source>
        <translation>Un nom de profil ne peut pas dépasser 100 octets.</translation>
    </message>
    <message>
        <source>A profile name cannot start with a dot.</source>
        <translation>Un nom de profil ne peut pas commencer par un point.</translation>
    </message>
    <message>
        <source>A profile name must be valid UTF-8 text.</source>
        <translation>Un nom de profil doit être un texte UTF-8 valide.</translation>
    </message>
    <message>
        <source>A profile name cannot hold a slash or a backslash.</source>
        <translation>Un nom de profil ne peut contenir ni barre oblique ni barre oblique inverse.</translation>
    </message>
    <message>
        <source>A profile name cannot hold control characters.</source>
        <translation>Un nom de profil ne peut pas contenir de caractères de contrôle.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; could not be saved: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation>Le profil «&#xa0;%1&#xa0;» n&apos;a pas pu être enregistré&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier texte.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it holds a zero byte</source>
        <translation>un octet nul s&apos;y trouve</translation>
    </message>
    <message>
        <source>a folder name cannot hold control characters or any of \ / : * ? &quot; &lt; &gt; |</source>
        <translation>un nom de dossier ne peut contenir ni caractère de contrôle ni aucun des caractères \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>it is longer than a path can be</source>
        <translation>c&apos;est plus long qu&apos;un chemin ne peut l&apos;être</translation>
    </message>
    <message>
        <source>it is longer than its field can hold</source>
        <translation>c&apos;est trop long pour son champ</translation>
    </message>
    <message>
        <source>an item holds a zero byte</source>
        <translation>un élément contient un octet nul</translation>
    </message>
    <message>
        <source>a word is longer than a folder name can be</source>
        <translation>un mot est plus long qu&apos;un nom de dossier ne peut l&apos;être</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an absolute path</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un chemin absolu</translation>
    </message>
    <message>
        <source>a path is longer than a path can be</source>
        <translation>un chemin dépasse la longueur maximale d&apos;un chemin</translation>
    </message>
    <message>
        <source>empty</source>
        <extracomment>An empty value, in a list of the values a setting may have</extracomment>
        <translation>vide</translation>
    </message>
    <message>
        <source>it is none of %1</source>
        <extracomment>%1 lists the values a setting may have: &quot;KB, MB, GB&quot;</extracomment>
        <translation>ce n&apos;est aucune des valeurs %1</translation>
    </message>
    <message>
        <source>it holds a broken escape</source>
        <translation>une séquence d&apos;échappement y est invalide</translation>
    </message>
    <message>
        <source>it is not true or false</source>
        <translation>ce n&apos;est ni true ni false</translation>
    </message>
    <message>
        <source>it is not a whole number</source>
        <translation>ce n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>it is not between %1 and %2</source>
        <translation>ce n&apos;est pas une valeur comprise entre %1 et %2</translation>
    </message>
    <message>
        <source>the key is unknown</source>
        <translation>la clé est inconnue</translation>
    </message>
    <message>
        <source>it is not a text file</source>
        <translation>ce n&apos;est pas un fichier texte</translation>
    </message>
    <message>
        <source>line %1 is longer than a folder name can be</source>
        <translation>la ligne %1 est plus longue qu&apos;un nom de dossier ne peut l&apos;être</translation>
    </message>
    <message>
        <source>The saved word list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation>La liste de mots enregistrée n&apos;a pas pu être lue&#xa0;: %1</translation>
    </message>
    <message>
        <source>The saved word list &quot;%1&quot; was not loaded: %2.</source>
        <extracomment>%2 says why</extracomment>
        <translation>La liste de mots enregistrée «&#xa0;%1&#xa0;» n&apos;a pas été chargée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Some values in the settings file are damaged and were not used: %1.</source>
        <extracomment>%1 lists the names of the values in the settings file</extracomment>
        <translation>Certaines valeurs du fichier de paramètres sont endommagées et n&apos;ont pas été utilisées&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The stored name of the first &quot;Other:&quot; type was not used: %1.</source>
        <extracomment>&quot;Other:&quot; is the label of the two types of one&apos;s own; %1 says why</extracomment>
        <translation>Le nom enregistré du premier type «&#xa0;Autre&#xa0;:&#xa0;» n&apos;a pas été utilisé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The stored name of the second &quot;Other:&quot; type was not used: %1.</source>
        <extracomment>&quot;Other:&quot; is the label of the two types of one&apos;s own; %1 says why</extracomment>
        <translation>Le nom enregistré du second type «&#xa0;Autre&#xa0;:&#xa0;» n&apos;a pas été utilisé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The saved source list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation>La liste de sources enregistrée n&apos;a pas pu être lue&#xa0;: %1</translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: it is no whole absolute path.</source>
        <translation>1 ligne de la liste de sources enregistrée a été ignorée&#xa0;: ce n&apos;est pas un chemin absolu complet.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the saved source list were skipped: they are no whole absolute path.</source>
        <translation>
            <numerusform>%n ligne de la liste de sources enregistrée a été ignorée&#xa0;: ce n&apos;est pas un chemin absolu complet.</numerusform>
            <numerusform>%n lignes de la liste de sources enregistrée ont été ignorées&#xa0;: ce ne sont pas des chemins absolus complets.</numerusform>
        </translation>
    </message>
    <message>
        <source>The kept choice &quot;%1&quot; in the settings file was not used: %2.</source>
        <extracomment>%1 is the choice&apos;s key, %2 says why</extracomment>
        <translation>Le choix conservé «&#xa0;%1&#xa0;» du fichier de paramètres n&apos;a pas été utilisé&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>Its first line is not &quot;%1&quot; or &quot;%2&quot;.</source>
        <extracomment>Of the undo journal; %1 and %2 are the words its first line must hold, as they are</extracomment>
        <translation>Sa première ligne n&apos;est ni «&#xa0;%1&#xa0;» ni «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Undo Confirmation</source>
        <extracomment>Title of the message box that asks before an Undo</extracomment>
        <translation>Confirmation de l&apos;annulation</translation>
    </message>
    <message>
        <source>Do you want to UNDO the last operation ?</source>
        <translation>Voulez-vous ANNULER la dernière opération&#xa0;?</translation>
    </message>
    <message>
        <source>There is no run left to take back.</source>
        <translation>Il ne reste aucune opération à annuler.</translation>
    </message>
    <message>
        <source>The undo journal could not be used, so nothing was changed.
%1</source>
        <extracomment>%1 says why</extracomment>
        <translation>Le journal d&apos;annulation est inutilisable&#xa0;: rien n&apos;a été modifié.
%1</translation>
    </message>
    <message>
        <source>Undo done.</source>
        <translation>Annulation terminée.</translation>
    </message>
    <message>
        <source>%1, 1 item moved to %2</source>
        <extracomment>%1 is the date and time of the run, %2 where its items went</extracomment>
        <translation>%1, 1 élément déplacé vers %2</translation>
    </message>
    <message>
        <source>%1, 1 item moved</source>
        <translation>%1, 1 élément déplacé</translation>
    </message>
    <message>
        <source>%1, 1 item copied to %2</source>
        <translation>%1, 1 élément copié vers %2</translation>
    </message>
    <message>
        <source>%1, 1 item copied</source>
        <translation>%1, 1 élément copié</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items moved to %2</source>
        <translation>
            <numerusform>%1, %n élément déplacé vers %2</numerusform>
            <numerusform>%1, %n éléments déplacés vers %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items moved</source>
        <translation>
            <numerusform>%1, %n élément déplacé</numerusform>
            <numerusform>%1, %n éléments déplacés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items copied to %2</source>
        <translation>
            <numerusform>%1, %n élément copié vers %2</numerusform>
            <numerusform>%1, %n éléments copiés vers %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n items copied</source>
        <translation>
            <numerusform>%1, %n élément copié</numerusform>
            <numerusform>%1, %n éléments copiés</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo history folder &quot;%1&quot; could not be made: %2.</source>
        <extracomment>%2 is the system&apos;s reason</extracomment>
        <translation>Le dossier de l&apos;historique des annulations «&#xa0;%1&#xa0;» n&apos;a pas pu être créé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The last run&apos;s undo journal could not be kept: %1.</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>Le journal d&apos;annulation de la dernière opération n&apos;a pas pu être conservé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>the original place is taken by another item</source>
        <translation>l&apos;emplacement d&apos;origine est occupé par un autre élément</translation>
    </message>
    <message>
        <source>it is no longer where the run put it</source>
        <translation>l&apos;élément n&apos;est plus là où l&apos;opération l&apos;avait placé</translation>
    </message>
    <message>
        <source>the item at its destination is not the one the run put there</source>
        <translation>l&apos;élément présent à sa destination n&apos;est pas celui que l&apos;opération y avait placé</translation>
    </message>
    <message>
        <source>the copy was changed since the run</source>
        <translation>la copie a été modifiée depuis l&apos;opération</translation>
    </message>
    <message>
        <source>some of its items could not be put back</source>
        <translation>certains de ses éléments n&apos;ont pas pu être remis en place</translation>
    </message>
    <message>
        <source>it changed while it was put back, so it stays where the run put it</source>
        <translation>l&apos;élément a changé pendant sa remise en place&#xa0;: il reste là où l&apos;opération l&apos;avait placé</translation>
    </message>
    <message>
        <source>the item at the original place is not proven to be the one copied, so the copy stays</source>
        <translation>rien ne prouve que l&apos;élément à l&apos;emplacement d&apos;origine soit celui qui a été copié&#xa0;: la copie est conservée</translation>
    </message>
    <message>
        <source>It was written by an earlier version, whose journal cannot tell every file name apart.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation>Il a été écrit par une version antérieure, dont le journal ne distingue pas tous les noms de fichiers.</translation>
    </message>
    <message>
        <source>Its transfers are out of order: it was changed since the run wrote it.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation>Ses transferts ne sont pas dans l&apos;ordre&#xa0;: il a été modifié depuis que l&apos;opération l&apos;a écrit.</translation>
    </message>
    <message>
        <source>Its first transfers are missing: it was changed since the run wrote it.</source>
        <extracomment>Of an undo journal that cannot be used</extracomment>
        <translation>Ses premiers transferts manquent&#xa0;: il a été modifié depuis que l&apos;opération l&apos;a écrit.</translation>
    </message>
    <message>
        <source>Undo %1 of %2</source>
        <extracomment>Progress of an Undo in the status bar: &quot;Undo 12 of 40&quot;</extracomment>
        <translation>Annulation %1 sur %2</translation>
    </message>
    <message>
        <source>Undo done. 1 item was put back.</source>
        <translation>Annulation terminée. 1 élément a été remis en place.</translation>
    </message>
    <message numerus="yes">
        <source>Undo done. %Ln items were put back.</source>
        <translation>
            <numerusform>Annulation terminée. %Ln élément a été remis en place.</numerusform>
            <numerusform>Annulation terminée. %Ln éléments ont été remis en place.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 item could not be taken back and stay in the undo journal; Undo can try them again:</source>
        <translation>1 élément n&apos;a pas pu être remis en place et reste dans le journal d&apos;annulation&#xa0;; une nouvelle annulation pourra le reprendre&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items could not be taken back and stay in the undo journal; Undo can try them again:</source>
        <translation>
            <numerusform>%Ln élément n&apos;a pas pu être remis en place et reste dans le journal d&apos;annulation&#xa0;; une nouvelle annulation pourra le reprendre&#xa0;:</numerusform>
            <numerusform>%Ln éléments n&apos;ont pas pu être remis en place et restent dans le journal d&apos;annulation&#xa0;; une nouvelle annulation pourra les reprendre&#xa0;:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>One reason under the closing message of an Undo: &quot;2: the copy was changed since the run.&quot;</extracomment>
        <translation>%1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>1 damaged line of the undo journal was passed over.</source>
        <translation>1 ligne endommagée du journal d&apos;annulation a été ignorée.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln damaged lines of the undo journal were passed over.</source>
        <translation>
            <numerusform>%Ln ligne endommagée du journal d&apos;annulation a été ignorée.</numerusform>
            <numerusform>%Ln lignes endommagées du journal d&apos;annulation ont été ignorées.</numerusform>
        </translation>
    </message>
    <message>
        <source>%Y-%m-%d %H:%M</source>
        <extracomment>How the date and time of a run are written, as strftime() reads it: &quot;%d.%m.%Y %H:%M&quot; gives 16.12.2026 20:41</extracomment>
        <translation>%d/%m/%Y %H:%M</translation>
    </message>
    <message>
        <source>the undo journal could not be read further</source>
        <translation>le journal d&apos;annulation n&apos;a pas pu être lu plus loin</translation>
    </message>
</context>
<context>
    <name>orvella::ChangeTypesDialog</name>
    <message>
        <source>Change file type</source>
        <extracomment>Title of the dialog that edits a file type category&apos;s list of extensions</extracomment>
        <translation>Modifier le type de fichier</translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation>Type de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1:</source>
        <extracomment>Above the list of extensions: %1 is the category&apos;s folder name, as in &quot;Music:&quot;</extracomment>
        <translation>%1&#xa0;:</translation>
    </message>
</context>
<context>
    <name>orvella::CommandActions</name>
    <message>
        <source>Undo the last operation</source>
        <extracomment>The hint of Undo, the run it takes back named under it</extracomment>
        <translation>Annuler la dernière opération</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Classify Now</source>
        <translation>Classer maintenant</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview result</source>
        <translation>Aperçu du résultat</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <extracomment>A menu entry of the source list: adds a folder to it</extracomment>
        <translation>Ajouter un &amp;dossier</translation>
    </message>
    <message>
        <source>Add a folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <extracomment>A menu entry of the source list: takes the chosen entries out of the list, deleting no file</extracomment>
        <translation>&amp;Retirer de la liste</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>The hint of the Remove button: takes the chosen entries out of the source list, deleting no file</extracomment>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Add F&amp;iles</source>
        <extracomment>A menu entry of the source list: adds files to it</extracomment>
        <translation>Ajouter des &amp;fichiers</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The hint of the Help button; a final blank is kept apart from the shortcut that follows</extracomment>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Read help </source>
        <translation>Lire l&apos;aide </translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The Close button&apos;s hint: ends the program</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Open the folder</source>
        <extracomment>Opens the result location in the file manager</extracomment>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <extracomment>Picks the result location</extracomment>
        <translation>Choisir un dossier</translation>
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
        <translation>par année</translation>
    </message>
    <message>
        <source>by file date</source>
        <translation>par date de fichier</translation>
    </message>
    <message>
        <source>by month</source>
        <translation>par mois</translation>
    </message>
    <message>
        <source>from Jan. to Dec.</source>
        <translation>de janv. à déc.</translation>
    </message>
    <message>
        <source>by week</source>
        <translation>par semaine</translation>
    </message>
    <message>
        <source>from Mon. to Sun.</source>
        <translation>du lun. au dim.</translation>
    </message>
    <message>
        <source>by day</source>
        <translation>par jour</translation>
    </message>
    <message>
        <source>from 1st to 31st</source>
        <translation>du 1er au 31</translation>
    </message>
    <message>
        <source>by hour</source>
        <extracomment>The hint of &quot;by hour&quot;: the hours of a day</extracomment>
        <translation>par heure</translation>
    </message>
    <message>
        <source>from 1st to 24th</source>
        <translation>de la 1re à la 24e heure</translation>
    </message>
    <message>
        <source>include minute</source>
        <extracomment>Under &quot;by hour&quot;: the hour&apos;s folder names also hold the minute</extracomment>
        <translation>avec les minutes</translation>
    </message>
    <message>
        <source>include second</source>
        <extracomment>Under &quot;include minute&quot;: the folder names also hold the second</extracomment>
        <translation>avec les secondes</translation>
    </message>
    <message>
        <source>Select a file time type: </source>
        <translation>Date du fichier à utiliser&#xa0;: </translation>
    </message>
    <message>
        <source>Creation Time</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <source>Last Access Time</source>
        <translation>Dernier accès</translation>
    </message>
    <message>
        <source>Last Write Time</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Date Taken</source>
        <extracomment>When a photo or film was taken, as its camera wrote it</extracomment>
        <translation>Date de prise de vue</translation>
    </message>
    <message>
        <source>Grouped subfolders</source>
        <extracomment>The levels nest: month folders inside year folders, and so on</extracomment>
        <translation>Sous-dossiers imbriqués</translation>
    </message>
    <message>
        <source>Use number Month</source>
        <extracomment>Folder names write the month as a number (&quot;7&quot;)</extracomment>
        <translation>Mois en chiffres</translation>
    </message>
    <message>
        <source>Use number of month and weekday</source>
        <translation>Numéro du mois et du jour de la semaine</translation>
    </message>
    <message>
        <source>Use Abbr. Month</source>
        <extracomment>Folder names write the month abbreviated (&quot;Jul&quot;)</extracomment>
        <translation>Mois abrégé</translation>
    </message>
    <message>
        <source>Abbr. name of month and weekday</source>
        <translation>Nom abrégé du mois et du jour de la semaine</translation>
    </message>
</context>
<context>
    <name>orvella::FolderNameGuard</name>
    <message>
        <source>You should remove one of following nine characters from input text, because they are prohibited in Windows filenames: %1</source>
        <extracomment>%1 lists the nine characters, each after a blank</extracomment>
        <translation>Retirez du texte saisi les caractères suivants, interdits dans les noms de fichiers sous Windows&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>orvella::MainWindow</name>
    <message>
        <source>... and %1 more.</source>
        <extracomment>The last line of a list of passed-over choices that shows only the first few</extracomment>
        <translation>… et %1 de plus.</translation>
    </message>
    <message>
        <source>%1 [ classify many files automatically ]</source>
        <extracomment>The window&apos;s title; %1 is the program&apos;s name</extracomment>
        <translation>%1 [ classer automatiquement de nombreux fichiers ]</translation>
    </message>
    <message>
        <source>Some choices kept from the last use could not be used:</source>
        <translation>Certains choix conservés depuis la dernière utilisation n&apos;ont pas pu être repris&#xa0;:</translation>
    </message>
    <message>
        <source>There is no web browser here to open the help:
%1</source>
        <translation>Aucun navigateur web n&apos;est disponible pour ouvrir l&apos;aide&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Save as profile…</source>
        <translation>Enregistrer comme profil…</translation>
    </message>
    <message>
        <source>No saved profiles</source>
        <translation>Aucun profil enregistré</translation>
    </message>
    <message>
        <source>The folder of the settings file is not known, so no profile can be saved.</source>
        <translation>Le dossier du fichier de paramètres est inconnu&#xa0;: aucun profil ne peut être enregistré.</translation>
    </message>
    <message>
        <source>Name of the profile:</source>
        <translation>Nom du profil&#xa0;:</translation>
    </message>
    <message>
        <source>Save as profile</source>
        <translation>Enregistrer comme profil</translation>
    </message>
    <message>
        <source>%1 Please choose another name.</source>
        <extracomment>%1 says what is wrong with the typed profile name</extracomment>
        <translation>%1 Veuillez choisir un autre nom.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Un profil nommé «&#xa0;%1&#xa0;» existe déjà. Le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>A profile can be loaded once the command under way has finished.</source>
        <translation>Un profil pourra être chargé une fois la commande en cours terminée.</translation>
    </message>
    <message>
        <source>the folder of the settings file is not known.</source>
        <extracomment>Ends &quot;The profile &quot;...&quot; could not be loaded: &quot;</extracomment>
        <translation>le dossier du fichier de paramètres est inconnu.</translation>
    </message>
    <message>
        <source>it could not be read.</source>
        <extracomment>Ends &quot;The profile &quot;...&quot; could not be loaded: &quot;</extracomment>
        <translation>il n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; could not be loaded: %2</source>
        <extracomment>%1 is the profile&apos;s name, %2 says why</extracomment>
        <translation>Le profil «&#xa0;%1&#xa0;» n&apos;a pas pu être chargé&#xa0;: %2</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; was loaded. What could not be used was passed over:</source>
        <translation>Le profil «&#xa0;%1&#xa0;» a été chargé. Ce qui n&apos;a pas pu être utilisé a été ignoré&#xa0;:</translation>
    </message>
</context>
<context>
    <name>orvella::ModeTree</name>
    <message>
        <source>Classification conditions</source>
        <translation>Conditions de classement</translation>
    </message>
    <message>
        <source>Auto-Classify Files</source>
        <extracomment>The root of the tree of conditions, each node under it a way to sort files into subfolders</extracomment>
        <translation>Classement automatique</translation>
    </message>
    <message>
        <source>by file date</source>
        <translation>par date de fichier</translation>
    </message>
    <message>
        <source>by file name</source>
        <translation>par nom de fichier</translation>
    </message>
    <message>
        <source>by file number</source>
        <extracomment>Sorts files into numbered subfolders of at most so many files each</extracomment>
        <translation>par nombre de fichiers</translation>
    </message>
    <message>
        <source>by file type</source>
        <translation>par type de fichier</translation>
    </message>
    <message>
        <source>by file size</source>
        <translation>par taille de fichier</translation>
    </message>
</context>
<context>
    <name>orvella::NameConditionPanel</name>
    <message>
        <source>by head letters of name</source>
        <extracomment>A subfolder for each first few letters of the file names</extracomment>
        <translation>par premières lettres du nom</translation>
    </message>
    <message>
        <source>Number of letters: </source>
        <translation>Nombre de lettres&#xa0;: </translation>
    </message>
    <message>
        <source>by word of the below list </source>
        <extracomment>A subfolder for each word of the list under it that a file name holds</extracomment>
        <translation>par mot de la liste ci-dessous </translation>
    </message>
    <message>
        <source>[one line as one subfolder] </source>
        <translation>[une ligne = un sous-dossier] </translation>
    </message>
    <message>
        <source>Save as</source>
        <extracomment>Saves the word list to a file; a narrow button</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Loads the word list from a file; a narrow button</extracomment>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save As</source>
        <extracomment>Title of the dialog that saves the word list</extracomment>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in parentheses stays as it is</extracomment>
        <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Title of the dialog that loads the word list</extracomment>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters, parted by &quot;;;&quot;: the patterns in parentheses stay as they are</extracomment>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>orvella::NumberConditionPanel</name>
    <message>
        <source>Specify Max. files number in each subfolder: </source>
        <translation>Nombre max. de fichiers par sous-dossier&#xa0;: </translation>
    </message>
    <message>
        <source>Specify a subfolder name: </source>
        <extracomment>The numbered subfolders are named after it</extracomment>
        <translation>Nom des sous-dossiers&#xa0;: </translation>
    </message>
</context>
<context>
    <name>orvella::OptionsPanel</name>
    <message>
        <source>[More Options]</source>
        <extracomment>The heading over the options under the condition panels</extracomment>
        <translation>[Plus d&apos;options]</translation>
    </message>
    <message>
        <source>Move source files</source>
        <translation>Déplacer les fichiers source</translation>
    </message>
    <message>
        <source>or Copy if dont select Move</source>
        <translation>Sinon, les fichiers sont copiés</translation>
    </message>
    <message>
        <source>Take companions along</source>
        <extracomment>Files that belong to a photo and go with it</extracomment>
        <translation>Inclure les fichiers associés</translation>
    </message>
    <message>
        <source>A photo&apos;s sidecars (.xmp, .aae, .thm, .lrv, .srt), its export .json, a Live photo&apos;s movie and a RAW beside its JPEG go where the photo goes</source>
        <translation>Les fichiers associés d&apos;une photo (.xmp, .aae, .thm, .lrv, .srt), le fichier .json de son export, la vidéo d&apos;une photo animée et le RAW placé à côté de son JPEG suivent la photo</translation>
    </message>
    <message>
        <source>Identical file already there:</source>
        <extracomment>Above the list of what becomes of a file whose twin of the same bytes is in the category folder</extracomment>
        <translation>Fichier identique déjà présent&#xa0;:</translation>
    </message>
    <message>
        <source>Number it</source>
        <translation>Le numéroter</translation>
    </message>
    <message>
        <source>Leave it where it is</source>
        <translation>Le laisser en place</translation>
    </message>
    <message>
        <source>Put it in Duplicates</source>
        <extracomment>&quot;Duplicates&quot; is the name of the subfolder, which stays English</extracomment>
        <translation>Le mettre dans Duplicates</translation>
    </message>
    <message>
        <source>When a file of the very same bytes already has its name in the category folder: number it as any other name clash, leave it where it is, or put it into a &quot;Duplicates&quot; subfolder of the category</source>
        <extracomment>&quot;Duplicates&quot; is the name of the subfolder, which stays English</extracomment>
        <translation>Quand le dossier de la catégorie contient déjà un fichier du même nom au contenu strictement identique&#xa0;: le numéroter comme tout autre conflit de noms, le laisser en place ou le mettre dans un sous-dossier «&#xa0;Duplicates&#xa0;» de la catégorie</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Include folder name</source>
        <extracomment>Folders of the sources are sorted too, by their own names</extracomment>
        <translation>Classer aussi les dossiers</translation>
    </message>
    <message>
        <source>Only classify subfolder</source>
        <translation>Ne classer que les sous-dossiers</translation>
    </message>
    <message>
        <source>Exclude shortcut</source>
        <extracomment>Leaves links to other files where they are</extracomment>
        <translation>Exclure les raccourcis</translation>
    </message>
    <message>
        <source>Exclude folder info file</source>
        <extracomment>A file a file manager keeps in a folder for its look, such as desktop.ini</extracomment>
        <translation>Exclure les fichiers d&apos;info de dossier</translation>
    </message>
    <message>
        <source>The file is used for folder configure</source>
        <translation>Fichier servant à configurer l&apos;affichage du dossier</translation>
    </message>
    <message>
        <source>Exclude pic thumb file</source>
        <extracomment>Thumbnail cache files such as Thumbs.db</extracomment>
        <translation>Exclure les caches de miniatures</translation>
    </message>
    <message>
        <source>Limit Preview number</source>
        <extracomment>The preview lists at most the number under it</extracomment>
        <translation>Limiter l&apos;aperçu</translation>
    </message>
    <message>
        <source>File type filter:</source>
        <translation>Filtre de type&#xa0;:</translation>
    </message>
    <message>
        <source>Music Files</source>
        <translation>Fichiers audio</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>Fichiers image</translation>
    </message>
    <message>
        <source>Vedio Files</source>
        <extracomment>Video files</extracomment>
        <translation>Fichiers vidéo</translation>
    </message>
    <message>
        <source>Program Files</source>
        <translation>Programmes</translation>
    </message>
    <message>
        <source>Document Files</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Custom Files</source>
        <extracomment>The filter&apos;s list of extensions typed by the person</extracomment>
        <translation>Types personnalisés</translation>
    </message>
    <message>
        <source>Seperate each with &apos;;&apos;</source>
        <extracomment>The extensions of the filter&apos;s list are parted by &quot;;&quot;</extracomment>
        <translation>Séparez chaque type par «&#xa0;;&#xa0;»</translation>
    </message>
    <message>
        <source>Do not support folder size.</source>
        <extracomment>Said when a folder option is ticked under the &quot;by file size&quot; condition</extracomment>
        <translation>La taille des dossiers n&apos;est pas prise en charge.</translation>
    </message>
</context>
<context>
    <name>orvella::PreviewPane</name>
    <message>
        <source>Preview results here</source>
        <extracomment>Over the empty preview, in large letters; also the preview&apos;s name for assistive technology</extracomment>
        <translation>L&apos;aperçu s&apos;affiche ici</translation>
    </message>
</context>
<context>
    <name>orvella::ResultLocationRow</name>
    <message>
        <source>Result Location: </source>
        <extracomment>Before the folder where the category folders go</extracomment>
        <translation>Dossier de destination&#xa0;: </translation>
    </message>
    <message>
        <source>Select a folder to Save result</source>
        <extracomment>Title of the folder picker for the result location</extracomment>
        <translation>Choisir le dossier où enregistrer le résultat</translation>
    </message>
    <message>
        <source>The result folder does not exist!</source>
        <translation>Le dossier de destination n&apos;existe pas&#xa0;!</translation>
    </message>
</context>
<context>
    <name>orvella::SizeConditionPanel</name>
    <message>
        <source>byte</source>
        <extracomment>A unit of file size in the size condition&apos;s list</extracomment>
        <translation>octet</translation>
    </message>
    <message>
        <source>KB</source>
        <extracomment>Kilobytes</extracomment>
        <translation>Ko</translation>
    </message>
    <message>
        <source>MB</source>
        <extracomment>Megabytes</extracomment>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <extracomment>Gigabytes</extracomment>
        <translation>Go</translation>
    </message>
    <message>
        <source>Specify step of file size: </source>
        <translation>Tranche de taille&#xa0;: </translation>
    </message>
</context>
<context>
    <name>orvella::SourceListPane</name>
    <message>
        <source>1 line of the saved source list was skipped: it is not an absolute path.</source>
        <translation>1 ligne de la liste de sources enregistrée a été ignorée&#xa0;: ce n&apos;est pas un chemin absolu.</translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: it is too long for a path.</source>
        <translation>1 ligne de la liste de sources enregistrée a été ignorée&#xa0;: elle est trop longue pour un chemin.</translation>
    </message>
    <message>
        <source>1 line of the saved source list was skipped: the file ends in the middle of it.</source>
        <translation>1 ligne de la liste de sources enregistrée a été ignorée&#xa0;: le fichier s&apos;arrête au milieu de celle-ci.</translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: they are not absolute paths.</source>
        <translation>%1 lignes de la liste de sources enregistrée ont été ignorées&#xa0;: ce ne sont pas des chemins absolus.</translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: they are too long for a path.</source>
        <translation>%1 lignes de la liste de sources enregistrée ont été ignorées&#xa0;: elles sont trop longues pour un chemin.</translation>
    </message>
    <message>
        <source>%1 not absolute</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation>%1 ne formant pas un chemin absolu</translation>
    </message>
    <message>
        <source>%1 too long for a path</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation>%1 dépassant la longueur d&apos;un chemin</translation>
    </message>
    <message>
        <source>the last one cut short</source>
        <extracomment>One of the reasons listed after &quot;... lines of the saved source list were skipped: &quot;</extracomment>
        <translation>la dernière tronquée</translation>
    </message>
    <message>
        <source>%1 lines of the saved source list were skipped: %2.</source>
        <extracomment>%2 lists the reasons, parted by commas</extracomment>
        <translation>%1 lignes de la liste de sources enregistrée ont été ignorées&#xa0;: %2.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Add folder and file to be classified</source>
        <extracomment>The source list&apos;s column header</extracomment>
        <translation>Dossiers et fichiers à classer</translation>
    </message>
    <message>
        <source>Add folder or files here</source>
        <extracomment>Over the empty source list, in large letters</extracomment>
        <translation>Ajoutez ici des dossiers ou des fichiers</translation>
    </message>
    <message>
        <source>Load last list</source>
        <extracomment>Brings back the source list of the last use</extracomment>
        <translation>Charger la dernière liste</translation>
    </message>
    <message>
        <source>Add a folder to list</source>
        <extracomment>Title of the folder picker</extracomment>
        <translation>Ajouter un dossier à la liste</translation>
    </message>
    <message>
        <source>Add files</source>
        <extracomment>Title of the file dialog that adds files to the source list</extracomment>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in parentheses stays as it is</extracomment>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The saved source list could not be read: %1</source>
        <extracomment>%1 says why</extracomment>
        <translation>La liste de sources enregistrée n&apos;a pas pu être lue&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>orvella::StatusBar</name>
    <message>
        <source>Status</source>
        <extracomment>Read by assistive technology: the status bar&apos;s panel that names the item or phase</extracomment>
        <translation>État</translation>
    </message>
    <message>
        <source>Counts</source>
        <extracomment>Read by assistive technology: the status bar&apos;s panel of counts</extracomment>
        <translation>Compteurs</translation>
    </message>
    <message>
        <source>Progress</source>
        <extracomment>Read by assistive technology: the progress of a pass in the status bar</extracomment>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>orvella::Toolbar</name>
    <message>
        <source>Run</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>A toolbar button that adds a folder to the sources; short</extracomment>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Files</source>
        <extracomment>A toolbar button that adds files to the sources; short</extracomment>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>A toolbar button that takes the chosen entries out of the source list; short</extracomment>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Profiles</source>
        <extracomment>Read by assistive technology only: the button shows a picture</extracomment>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>A toolbar button that ends the program; short</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Profiles: save the choices, or load them</source>
        <translation>Profils&#xa0;: enregistrer les choix ou les charger</translation>
    </message>
</context>
<context>
    <name>orvella::TypeConditionPanel</name>
    <message>
        <source>Change</source>
        <extracomment>Beside each file type category: edits its list of extensions; a narrow button</extracomment>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Classify to every type </source>
        <translation>Un dossier par type </translation>
    </message>
    <message>
        <source>Use extension part as its folder name</source>
        <translation>L&apos;extension sert de nom de dossier</translation>
    </message>
    <message>
        <source>Other:</source>
        <extracomment>A check box before a field where a folder name of one&apos;s own is typed, as in &quot;Other: Scans&quot;; short</extracomment>
        <translation>Autre&#xa0;:</translation>
    </message>
    <message>
        <source>Type:</source>
        <extracomment>Before the field of extensions that go into the &quot;Other:&quot; folder; short</extracomment>
        <translation>Type&#xa0;:</translation>
    </message>
</context>
<context>
    <name>orvella::WindowEngineHost</name>
    <message>
        <source>about %1 s left</source>
        <extracomment>Progress in the status bar: the seconds a pass has left</extracomment>
        <translation>encore environ %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <extracomment>Progress in the status bar: the minutes a pass has left</extracomment>
        <translation>encore environ %1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <extracomment>Progress in the status bar: the hours a pass has left</extracomment>
        <translation>encore environ %1 h</translation>
    </message>
    <message>
        <source>%1 items, %2 a second</source>
        <extracomment>Progress in the status bar while the number of items is not known yet: items so far, and how many a second</extracomment>
        <translation>%1 éléments, %2 par seconde</translation>
    </message>
    <message>
        <source>%1 item</source>
        <translation>%1 élément</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 éléments</translation>
    </message>
    <message>
        <source>%1 of %2, %3</source>
        <extracomment>Progress in the status bar: items done of all, and the time left (&quot;about 3 min left&quot;)</extracomment>
        <translation>%1 sur %2, %3</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Progress in the status bar: items done of all</extracomment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Files: %1, %2%3</source>
        <extracomment>The status bar&apos;s counts: files so far, then the engine&apos;s label and its count (&quot;Folders: 3&quot;)</extracomment>
        <translation>Fichiers&#xa0;: %1, %2%3</translation>
    </message>
</context>
</TS>
