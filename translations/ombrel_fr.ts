<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Ombrel version %1</source>
        <translation>Ombrel version %1</translation>
    </message>
    <message>
        <source>A desktop companion that talks, watches your CD drive and keeps the time. Press Escape or click to close.</source>
        <translation>Un compagnon de bureau qui parle, surveille votre lecteur de CD et garde l’œil sur l’heure. Appuyez sur Échap ou cliquez pour fermer.</translation>
    </message>
    <message>
        <source>Released December 2026</source>
        <translation>Paru en décembre 2026</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>CD Tray</source>
        <translation>Tiroir du CD</translation>
    </message>
    <message>
        <source>&amp;Eject</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Éteindre</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Redémarrer</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Assistant</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Afficher</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Masquer</translation>
    </message>
    <message>
        <source>&amp;Play VCD</source>
        <translation>&amp;Lire le Vidéo CD</translation>
    </message>
    <message>
        <source>&amp;Speak Time</source>
        <translation>Annoncer l’&amp;heure</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
<context>
    <name>Mnemonics</name>
    <message>
        <source>Enable &amp;Sound Effect</source>
        <translation>Activer les effets &amp;sonores</translation>
    </message>
    <message>
        <source>Enable &amp;Balloon Effect</source>
        <translation>Activer la &amp;bulle</translation>
    </message>
    <message>
        <source>Speak Time &amp;Every Hour</source>
        <translation>Annoncer l’heure à chaque heure &amp;pile</translation>
    </message>
    <message>
        <source>Use &amp;Random Assistants</source>
        <translation>&amp;Choisir l’assistant au hasard</translation>
    </message>
    <message>
        <source>Enable Ombrel to &amp;run at statup</source>
        <translation>&amp;Lancer Ombrel à l’ouverture de la session</translation>
    </message>
    <message>
        <source>Speak &amp;time at startup</source>
        <translation>Annoncer l’&amp;heure au démarrage</translation>
    </message>
    <message>
        <source>Speak &amp;date at startup</source>
        <translation>Annoncer la &amp;date au démarrage</translation>
    </message>
    <message>
        <source>Speak te&amp;xt at startup</source>
        <translation>Dire le &amp;texte au démarrage</translation>
    </message>
    <message>
        <source>&amp;Auto Play VCD</source>
        <translation>Lire les Vidéo CD &amp;automatiquement</translation>
    </message>
    <message>
        <source>&amp;Hide After Play</source>
        <translation>&amp;Masquer après la lecture</translation>
    </message>
    <message>
        <source>E&amp;ject CD After I Close Player</source>
        <translation>É&amp;jecter le CD quand je ferme le lecteur</translation>
    </message>
    <message>
        <source>Close CD &amp;Tray After Eject</source>
        <translation>Refermer le &amp;tiroir après l’éjection</translation>
    </message>
    <message>
        <source>&amp;Open Data CD With Explorer</source>
        <translation>&amp;Ouvrir les CD de données dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>&amp;Timer At :</source>
        <translation>&amp;Réglée à :</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>É&amp;teindre</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>Re&amp;démarrer</translation>
    </message>
    <message>
        <source>&amp;Open Application</source>
        <translation>&amp;Ouvrir une application</translation>
    </message>
    <message>
        <source>&amp;Application Path :</source>
        <translation>&amp;Chemin de l’application :</translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Ombrel</name>
    <message>
        <source>Error in Finding Assistant</source>
        <translation>Erreur lors de la recherche des assistants</translation>
    </message>
    <message>
        <source>Error in Loading Assistant</source>
        <translation>Erreur lors du chargement de l’assistant</translation>
    </message>
    <message>
        <source>Error in Show or Hide Assistant</source>
        <translation>Erreur lors de l’affichage ou du masquage de l’assistant</translation>
    </message>
    <message>
        <source>Error in Sound Effect</source>
        <translation>Erreur dans les effets sonores</translation>
    </message>
    <message>
        <source>Error in Agent Position</source>
        <translation>Erreur dans la position de l’assistant</translation>
    </message>
    <message>
        <source>Error in Speak</source>
        <translation>Erreur lors de la parole</translation>
    </message>
    <message>
        <source>Error in Speaking Time</source>
        <translation>Erreur lors de l’annonce de l’heure</translation>
    </message>
    <message>
        <source>Error in Add or Remove Animation</source>
        <translation>Erreur lors de l’ajout ou du retrait des animations</translation>
    </message>
    <message>
        <source>Error in animating assistant</source>
        <translation>Erreur lors de l’animation de l’assistant</translation>
    </message>
    <message>
        <source>Error in Stopping Agent</source>
        <translation>Erreur lors de l’arrêt de l’assistant</translation>
    </message>
    <message>
        <source>Error in Saving Settings</source>
        <translation>Erreur lors de l’enregistrement des paramètres</translation>
    </message>
    <message>
        <source>Help cannot be shown: no web browser could open it.</source>
        <translation>Impossible d’afficher l’aide : aucun navigateur web n’a pu l’ouvrir.</translation>
    </message>
    <message>
        <source>Are you sure, you want to shutdown your system?</source>
        <translation>Voulez-vous vraiment éteindre l’ordinateur ?</translation>
    </message>
    <message>
        <source>Are you sure, you want to reboot your system?</source>
        <translation>Voulez-vous vraiment redémarrer l’ordinateur ?</translation>
    </message>
    <message>
        <source>Do u want load default settings?</source>
        <translation>Voulez-vous rétablir les paramètres par défaut ?</translation>
    </message>
    <message>
        <source>Alert Message</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Can Not Eject CD ROM, because VCD is still playing in your computer.</source>
        <translation>Impossible d’éjecter le CD : un Vidéo CD est encore en lecture.</translation>
    </message>
    <message>
        <source>Can not eject CD ROM, because VCD is still playing in your computer.</source>
        <translation>Impossible d’éjecter le CD : un Vidéo CD est encore en lecture.</translation>
    </message>
    <message>
        <source>CD tray is already closed.</source>
        <translation>Le tiroir du CD est déjà fermé.</translation>
    </message>
    <message>
        <source>Unable to find CD drive in your computer.</source>
        <translation>Aucun lecteur de CD n’a été trouvé sur votre ordinateur.</translation>
    </message>
    <message>
        <source>Ejecting CD Tray</source>
        <translation>J’ouvre le tiroir du CD.</translation>
    </message>
    <message>
        <source>Closing CD Tray</source>
        <translation>Je ferme le tiroir du CD.</translation>
    </message>
    <message>
        <source>No Windows Media Player is found in your computer to play.</source>
        <translation>Aucun lecteur multimédia n’a été trouvé sur votre ordinateur.</translation>
    </message>
    <message>
        <source>Playing in Windows Media Player.</source>
        <translation>Lecture dans le lecteur multimédia.</translation>
    </message>
    <message>
        <source>VCD is not inserted in CD ROM drive</source>
        <translation>Il n’y a pas de Vidéo CD dans le lecteur.</translation>
    </message>
    <message>
        <source>VCD is not inserted in CD-ROM drive</source>
        <translation>Il n’y a pas de Vidéo CD dans le lecteur.</translation>
    </message>
    <message>
        <source>Please Enter a Valid Time</source>
        <translation>Veuillez saisir une heure valide.</translation>
    </message>
    <message>
        <source>One minute before shut down</source>
        <translation>Extinction dans une minute</translation>
    </message>
    <message>
        <source>One minute before shutdown</source>
        <translation>Extinction dans une minute</translation>
    </message>
    <message>
        <source>One minute before re boot</source>
        <translation>Redémarrage dans une minute</translation>
    </message>
    <message>
        <source>One minute before reboot</source>
        <translation>Redémarrage dans une minute</translation>
    </message>
    <message>
        <source>One minute before opening application</source>
        <translation>Ouverture de l’application dans une minute</translation>
    </message>
    <message>
        <source>Shutting down your system now.</source>
        <translation>J’éteins l’ordinateur maintenant.</translation>
    </message>
    <message>
        <source>Re booting your system now.</source>
        <translation>Je redémarre l’ordinateur maintenant.</translation>
    </message>
    <message>
        <source>Rebooting your system now.</source>
        <translation>Je redémarre l’ordinateur maintenant.</translation>
    </message>
    <message>
        <source>Opening application now.</source>
        <translation>J’ouvre l’application maintenant.</translation>
    </message>
    <message>
        <source>The application</source>
        <translation>L’application</translation>
    </message>
    <message>
        <source>Welcome to ombrel 1.0</source>
        <translation>Bienvenue dans Ombrel 1.0</translation>
    </message>
    <message>
        <source>Click Here To Disable Timer</source>
        <translation>Cliquez ici pour désactiver la minuterie</translation>
    </message>
    <message>
        <source>Click Here To Enable Timer</source>
        <translation>Cliquez ici pour activer la minuterie</translation>
    </message>
    <message>
        <source>Status: CD-ROM is not found in your system</source>
        <translation>État : aucun lecteur de CD trouvé</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Play VCD</source>
        <translation>&amp;Lire le Vidéo CD</translation>
    </message>
    <message>
        <source>&amp;Close CD Tray</source>
        <translation>&amp;Fermer le tiroir du CD</translation>
    </message>
    <message>
        <source>E&amp;ject CD Tray</source>
        <translation>O&amp;uvrir le tiroir du CD</translation>
    </message>
    <message>
        <source>&amp;SpeakTime</source>
        <translation>Annoncer l’&amp;heure</translation>
    </message>
    <message>
        <source>Today is %1</source>
        <translation>Nous sommes le %1.</translation>
    </message>
    <message>
        <source>Time now is %1</source>
        <translation>Il est %1.</translation>
    </message>
    <message numerus="yes">
        <source>Time now is %n hundred hours</source>
        <translation><numerusform>Il est %n heure.</numerusform><numerusform>Il est %n heures.</numerusform></translation>
    </message>
    <message>
        <source>Time Now is : %1</source>
        <translation>Il est %1.</translation>
    </message>
    <message>
        <source>Timer is set. at %1</source>
        <translation>La minuterie est réglée sur %1.</translation>
    </message>
    <message numerus="yes">
        <source>Timer is set at %n hundred hours</source>
        <translation><numerusform>La minuterie est réglée sur %n heure.</numerusform><numerusform>La minuterie est réglée sur %n heures.</numerusform></translation>
    </message>
    <message>
        <source>Timer is set at : %1</source>
        <translation>La minuterie est réglée sur %1.</translation>
    </message>
    <message>
        <source>Status : No CD is inserted in %1 drive.</source>
        <translation>État : aucun CD dans le lecteur %1.</translation>
    </message>
    <message>
        <source>Status : Data Or Audio CD is inserted in %1 drive.</source>
        <translation>État : CD de données ou audio dans le lecteur %1.</translation>
    </message>
    <message>
        <source>Status : Video CD is inserted in %1 drive.</source>
        <translation>État : Vidéo CD dans le lecteur %1.</translation>
    </message>
    <message>
        <source>A data CD is detected in %1 drive</source>
        <translation>Un CD de données a été détecté dans le lecteur %1.</translation>
    </message>
    <message>
        <source>A video CD is detected in %1 drive. Playing in Windows Media Player.</source>
        <translation>Un Vidéo CD a été détecté dans le lecteur %1. Je lance la lecture.</translation>
    </message>
    <message>
        <source>A video CD is detected in %1 drive.</source>
        <translation>Un Vidéo CD a été détecté dans le lecteur %1.</translation>
    </message>
    <message>
        <source>Your system shuts down at %1.</source>
        <translation>L’ordinateur s’éteindra à %1.</translation>
    </message>
    <message>
        <source>Your system restarts at %1.</source>
        <translation>L’ordinateur redémarrera à %1.</translation>
    </message>
    <message>
        <source>%1 opens at %2.</source>
        <translation>%1 s’ouvrira à %2.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Assistants</source>
        <translation>Assistants</translation>
    </message>
    <message>
        <source>Show &amp;Assistant</source>
        <translation>&amp;Afficher l’assistant</translation>
    </message>
    <message>
        <source>Enable Sound Effect</source>
        <translation>Activer les effets sonores</translation>
    </message>
    <message>
        <source>Enable Balloon Effect</source>
        <translation>Activer la bulle</translation>
    </message>
    <message>
        <source>Speak Time Every Hour</source>
        <translation>Annoncer l’heure à chaque heure pile</translation>
    </message>
    <message>
        <source>Use Random Assistants</source>
        <translation>Choisir l’assistant au hasard</translation>
    </message>
    <message>
        <source>Load &amp;Default Setting</source>
        <translation>Paramètres par &amp;défaut</translation>
    </message>
    <message>
        <source>Speak &amp;Time Now</source>
        <translation>Annoncer l’&amp;heure</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Masquer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Enable Ombrel to run at statup</source>
        <translation>Lancer Ombrel à l’ouverture de la session</translation>
    </message>
    <message>
        <source>Speak option at startup</source>
        <translation>Au démarrage</translation>
    </message>
    <message>
        <source>Speak time at startup</source>
        <translation>Annoncer l’heure au démarrage</translation>
    </message>
    <message>
        <source>Speak date at startup</source>
        <translation>Annoncer la date au démarrage</translation>
    </message>
    <message>
        <source>Speak text at startup</source>
        <translation>Dire le texte au démarrage</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Fichiers du Vidéo CD</translation>
    </message>
    <message>
        <source>Auto Play VCD</source>
        <translation>Lire les Vidéo CD automatiquement</translation>
    </message>
    <message>
        <source>Hide After Play</source>
        <translation>Masquer après la lecture</translation>
    </message>
    <message>
        <source>Eject CD After I Close Player</source>
        <translation>Éjecter le CD quand je ferme le lecteur</translation>
    </message>
    <message>
        <source>Close CD Tray After Eject</source>
        <translation>Refermer le tiroir après l’éjection</translation>
    </message>
    <message>
        <source>Open Data CD With Explorer</source>
        <translation>Ouvrir les CD de données dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>No CD drive</source>
        <translation>Aucun lecteur de CD</translation>
    </message>
    <message>
        <source>No disc</source>
        <translation>Aucun disque</translation>
    </message>
    <message>
        <source>Data or audio disc</source>
        <translation>CD de données ou audio</translation>
    </message>
    <message>
        <source>Video CD</source>
        <translation>Vidéo CD</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>&amp;Eject CD</source>
        <translation>&amp;Éjecter</translation>
    </message>
    <message>
        <source>&amp;Close CD</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Talk It</source>
        <translation>Parler</translation>
    </message>
    <message>
        <source>Talk &amp;It</source>
        <translation>&amp;Parler</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>Time Now :</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Timer At :</source>
        <translation>Réglée à :</translation>
    </message>
    <message>
        <source>Timer Options</source>
        <translation>Action de la minuterie</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Open Application</source>
        <translation>Ouvrir une application</translation>
    </message>
    <message>
        <source>Application Path :</source>
        <translation>Chemin de l’application :</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>Ombrel v1.0, your talking desktop friend</source>
        <translation>Ombrel v1.0, votre ami de bureau qui parle</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Assistant</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Play VCD </source>
        <translation>Vidéo CD</translation>
    </message>
    <message>
        <source> Talk It</source>
        <translation>Parler</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Minuterie</translation>
    </message>
    <message>
        <source>About  </source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>Voice</name>
    <message>
        <source>en</source>
        <extracomment>The espeak-ng voice (language) that speaks this translation, as espeak-ng names it: "de", "fr", "es".</extracomment>
        <translation>fr</translation>
    </message>
</context>
</TS>
