<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ombrel version %1</source>
        <translation>Ombrel Version %1</translation>
    </message>
    <message>
        <source>A desktop companion that talks, watches your CD drive and keeps the time. Press Escape or click to close.</source>
        <translation>Ein Begleiter auf dem Desktop, der spricht, Ihr CD-Laufwerk im Blick behält und auf die Zeit achtet. Drücken Sie Escape oder klicken Sie, um das Fenster zu schließen.</translation>
    </message>
    <message>
        <source>Released December 2026</source>
        <translation>Erschienen im Dezember 2026</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über Ombrel</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>CD Tray</source>
        <translation>CD-Lade</translation>
    </message>
    <message>
        <source>&amp;Eject</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Herunterfahren</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Zeigen</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Verbergen</translation>
    </message>
    <message>
        <source>&amp;Play VCD</source>
        <translation>Video-CD &amp;abspielen</translation>
    </message>
    <message>
        <source>&amp;Speak Time</source>
        <translation>&amp;Uhrzeit ansagen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>Mnemonics</name>
    <message>
        <source>Enable &amp;Sound Effect</source>
        <translation>&amp;Klangeffekte einschalten</translation>
    </message>
    <message>
        <source>Enable &amp;Balloon Effect</source>
        <translation>Sprech&amp;blase einschalten</translation>
    </message>
    <message>
        <source>Speak Time &amp;Every Hour</source>
        <translation>Zu &amp;jeder vollen Stunde die Uhrzeit ansagen</translation>
    </message>
    <message>
        <source>Use &amp;Random Assistants</source>
        <translation>&amp;Zufällige Assistenten verwenden</translation>
    </message>
    <message>
        <source>Enable Ombrel to &amp;run at statup</source>
        <translation>Ombrel bei der &amp;Anmeldung starten</translation>
    </message>
    <message>
        <source>Speak &amp;time at startup</source>
        <translation>&amp;Uhrzeit beim Start ansagen</translation>
    </message>
    <message>
        <source>Speak &amp;date at startup</source>
        <translation>&amp;Datum beim Start ansagen</translation>
    </message>
    <message>
        <source>Speak te&amp;xt at startup</source>
        <translation>&amp;Text beim Start sprechen</translation>
    </message>
    <message>
        <source>&amp;Auto Play VCD</source>
        <translation>Video-CDs a&amp;utomatisch abspielen</translation>
    </message>
    <message>
        <source>&amp;Hide After Play</source>
        <translation>&amp;Nach dem Abspielen verbergen</translation>
    </message>
    <message>
        <source>E&amp;ject CD After I Close Player</source>
        <translation>CD auswerfen, wenn ich den &amp;Player schließe</translation>
    </message>
    <message>
        <source>Close CD &amp;Tray After Eject</source>
        <translation>CD-&amp;Lade nach dem Auswerfen schließen</translation>
    </message>
    <message>
        <source>&amp;Open Data CD With Explorer</source>
        <translation>Daten-CDs im Datei&amp;manager öffnen</translation>
    </message>
    <message>
        <source>&amp;Timer At :</source>
        <translation>&amp;Timer um:</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Herunterfahren</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>&amp;Open Application</source>
        <translation>&amp;Programm öffnen</translation>
    </message>
    <message>
        <source>&amp;Application Path :</source>
        <translation>Pf&amp;ad des Programms:</translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Ombrel</name>
    <message>
        <source>Error in Finding Assistant</source>
        <translation>Fehler beim Suchen der Assistenten</translation>
    </message>
    <message>
        <source>Error in Loading Assistant</source>
        <translation>Fehler beim Laden des Assistenten</translation>
    </message>
    <message>
        <source>Error in Show or Hide Assistant</source>
        <translation>Fehler beim Zeigen oder Verbergen des Assistenten</translation>
    </message>
    <message>
        <source>Error in Sound Effect</source>
        <translation>Fehler bei den Klangeffekten</translation>
    </message>
    <message>
        <source>Error in Agent Position</source>
        <translation>Fehler bei der Position des Assistenten</translation>
    </message>
    <message>
        <source>Error in Speak</source>
        <translation>Fehler beim Sprechen</translation>
    </message>
    <message>
        <source>Error in Speaking Time</source>
        <translation>Fehler beim Ansagen der Uhrzeit</translation>
    </message>
    <message>
        <source>Error in Add or Remove Animation</source>
        <translation>Fehler beim Hinzufügen oder Entfernen der Animationen</translation>
    </message>
    <message>
        <source>Error in animating assistant</source>
        <translation>Fehler beim Animieren des Assistenten</translation>
    </message>
    <message>
        <source>Error in Stopping Agent</source>
        <translation>Fehler beim Anhalten des Assistenten</translation>
    </message>
    <message>
        <source>Error in Saving Settings</source>
        <translation>Fehler beim Speichern der Einstellungen</translation>
    </message>
    <message>
        <source>Help cannot be shown: no web browser could open it.</source>
        <translation>Die Hilfe kann nicht angezeigt werden: Kein Webbrowser konnte sie öffnen.</translation>
    </message>
    <message>
        <source>Are you sure, you want to shutdown your system?</source>
        <translation>Möchten Sie den Computer wirklich herunterfahren?</translation>
    </message>
    <message>
        <source>Are you sure, you want to reboot your system?</source>
        <translation>Möchten Sie den Computer wirklich neu starten?</translation>
    </message>
    <message>
        <source>Do u want load default settings?</source>
        <translation>Möchten Sie die Standardeinstellungen laden?</translation>
    </message>
    <message>
        <source>Alert Message</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Can Not Eject CD ROM, because VCD is still playing in your computer.</source>
        <translation>Die CD kann nicht ausgeworfen werden, weil noch eine Video-CD abgespielt wird.</translation>
    </message>
    <message>
        <source>Can not eject CD ROM, because VCD is still playing in your computer.</source>
        <translation>Die CD kann nicht ausgeworfen werden, weil noch eine Video-CD abgespielt wird.</translation>
    </message>
    <message>
        <source>CD tray is already closed.</source>
        <translation>Die CD-Lade ist schon geschlossen.</translation>
    </message>
    <message>
        <source>Unable to find CD drive in your computer.</source>
        <translation>In Ihrem Computer wurde kein CD-Laufwerk gefunden.</translation>
    </message>
    <message>
        <source>Ejecting CD Tray</source>
        <translation>Die CD-Lade wird geöffnet.</translation>
    </message>
    <message>
        <source>Closing CD Tray</source>
        <translation>Die CD-Lade wird geschlossen.</translation>
    </message>
    <message>
        <source>No Windows Media Player is found in your computer to play.</source>
        <translation>Auf Ihrem Computer wurde kein Medienplayer zum Abspielen gefunden.</translation>
    </message>
    <message>
        <source>Playing in Windows Media Player.</source>
        <translation>Die Wiedergabe beginnt im Medienplayer.</translation>
    </message>
    <message>
        <source>VCD is not inserted in CD ROM drive</source>
        <translation>Im CD-Laufwerk liegt keine Video-CD.</translation>
    </message>
    <message>
        <source>VCD is not inserted in CD-ROM drive</source>
        <translation>Im CD-Laufwerk liegt keine Video-CD.</translation>
    </message>
    <message>
        <source>Please Enter a Valid Time</source>
        <translation>Bitte geben Sie eine gültige Uhrzeit ein.</translation>
    </message>
    <message>
        <source>One minute before shut down</source>
        <translation>Noch eine Minute bis zum Herunterfahren</translation>
    </message>
    <message>
        <source>One minute before shutdown</source>
        <translation>Noch eine Minute bis zum Herunterfahren</translation>
    </message>
    <message>
        <source>One minute before re boot</source>
        <translation>Noch eine Minute bis zum Neustart</translation>
    </message>
    <message>
        <source>One minute before reboot</source>
        <translation>Noch eine Minute bis zum Neustart</translation>
    </message>
    <message>
        <source>One minute before opening application</source>
        <translation>Noch eine Minute, bis das Programm geöffnet wird</translation>
    </message>
    <message>
        <source>Shutting down your system now.</source>
        <translation>Der Computer wird jetzt heruntergefahren.</translation>
    </message>
    <message>
        <source>Re booting your system now.</source>
        <translation>Der Computer wird jetzt neu gestartet.</translation>
    </message>
    <message>
        <source>Rebooting your system now.</source>
        <translation>Der Computer wird jetzt neu gestartet.</translation>
    </message>
    <message>
        <source>Opening application now.</source>
        <translation>Das Programm wird jetzt geöffnet.</translation>
    </message>
    <message>
        <source>The application</source>
        <translation>Das Programm</translation>
    </message>
    <message>
        <source>Welcome to ombrel 1.0</source>
        <translation>Willkommen bei Ombrel 1.0</translation>
    </message>
    <message>
        <source>Click Here To Disable Timer</source>
        <translation>Hier klicken, um den Timer auszuschalten</translation>
    </message>
    <message>
        <source>Click Here To Enable Timer</source>
        <translation>Hier klicken, um den Timer einzuschalten</translation>
    </message>
    <message>
        <source>Status: CD-ROM is not found in your system</source>
        <translation>Status: Kein CD-Laufwerk gefunden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Play VCD</source>
        <translation>Video-CD &amp;abspielen</translation>
    </message>
    <message>
        <source>&amp;Close CD Tray</source>
        <translation>CD-Lade &amp;schließen</translation>
    </message>
    <message>
        <source>E&amp;ject CD Tray</source>
        <translation>CD-Lade ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;SpeakTime</source>
        <translation>&amp;Uhrzeit ansagen</translation>
    </message>
    <message>
        <source>Today is %1</source>
        <translation>Heute ist %1.</translation>
    </message>
    <message>
        <source>Time now is %1</source>
        <translation>Es ist jetzt %1.</translation>
    </message>
    <message numerus="yes">
        <source>Time now is %n hundred hours</source>
        <translation><numerusform>Es ist ein Uhr.</numerusform><numerusform>Es ist %n Uhr.</numerusform></translation>
    </message>
    <message>
        <source>Time Now is : %1</source>
        <translation>Es ist jetzt %1.</translation>
    </message>
    <message>
        <source>Timer is set. at %1</source>
        <translation>Der Timer ist auf %1 gestellt.</translation>
    </message>
    <message numerus="yes">
        <source>Timer is set at %n hundred hours</source>
        <translation><numerusform>Der Timer ist auf ein Uhr gestellt.</numerusform><numerusform>Der Timer ist auf %n Uhr gestellt.</numerusform></translation>
    </message>
    <message>
        <source>Timer is set at : %1</source>
        <translation>Der Timer ist auf %1 gestellt.</translation>
    </message>
    <message>
        <source>Status : No CD is inserted in %1 drive.</source>
        <translation>Status: Keine CD im Laufwerk %1.</translation>
    </message>
    <message>
        <source>Status : Data Or Audio CD is inserted in %1 drive.</source>
        <translation>Status: Daten- oder Audio-CD im Laufwerk %1.</translation>
    </message>
    <message>
        <source>Status : Video CD is inserted in %1 drive.</source>
        <translation>Status: Video-CD im Laufwerk %1.</translation>
    </message>
    <message>
        <source>A data CD is detected in %1 drive</source>
        <translation>Im Laufwerk %1 liegt eine Daten-CD.</translation>
    </message>
    <message>
        <source>A video CD is detected in %1 drive. Playing in Windows Media Player.</source>
        <translation>Im Laufwerk %1 liegt eine Video-CD. Die Wiedergabe beginnt.</translation>
    </message>
    <message>
        <source>A video CD is detected in %1 drive.</source>
        <translation>Im Laufwerk %1 liegt eine Video-CD.</translation>
    </message>
    <message>
        <source>Your system shuts down at %1.</source>
        <translation>Der Computer wird um %1 heruntergefahren.</translation>
    </message>
    <message>
        <source>Your system restarts at %1.</source>
        <translation>Der Computer wird um %1 neu gestartet.</translation>
    </message>
    <message>
        <source>%1 opens at %2.</source>
        <translation>%1 wird um %2 geöffnet.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Assistants</source>
        <translation>Assistenten</translation>
    </message>
    <message>
        <source>Show &amp;Assistant</source>
        <translation>&amp;Assistent zeigen</translation>
    </message>
    <message>
        <source>Enable Sound Effect</source>
        <translation>Klangeffekte einschalten</translation>
    </message>
    <message>
        <source>Enable Balloon Effect</source>
        <translation>Sprechblase einschalten</translation>
    </message>
    <message>
        <source>Speak Time Every Hour</source>
        <translation>Zu jeder vollen Stunde die Uhrzeit ansagen</translation>
    </message>
    <message>
        <source>Use Random Assistants</source>
        <translation>Zufällige Assistenten verwenden</translation>
    </message>
    <message>
        <source>Load &amp;Default Setting</source>
        <translation>&amp;Standardeinstellungen laden</translation>
    </message>
    <message>
        <source>Speak &amp;Time Now</source>
        <translation>&amp;Uhrzeit jetzt ansagen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Be&amp;enden</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Verbergen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Enable Ombrel to run at statup</source>
        <translation>Ombrel bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Speak option at startup</source>
        <translation>Ansagen beim Start</translation>
    </message>
    <message>
        <source>Speak time at startup</source>
        <translation>Uhrzeit beim Start ansagen</translation>
    </message>
    <message>
        <source>Speak date at startup</source>
        <translation>Datum beim Start ansagen</translation>
    </message>
    <message>
        <source>Speak text at startup</source>
        <translation>Text beim Start sprechen</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Dateien der Video-CD</translation>
    </message>
    <message>
        <source>Auto Play VCD</source>
        <translation>Video-CDs automatisch abspielen</translation>
    </message>
    <message>
        <source>Hide After Play</source>
        <translation>Nach dem Abspielen verbergen</translation>
    </message>
    <message>
        <source>Eject CD After I Close Player</source>
        <translation>CD auswerfen, wenn ich den Player schließe</translation>
    </message>
    <message>
        <source>Close CD Tray After Eject</source>
        <translation>CD-Lade nach dem Auswerfen schließen</translation>
    </message>
    <message>
        <source>Open Data CD With Explorer</source>
        <translation>Daten-CDs im Dateimanager öffnen</translation>
    </message>
    <message>
        <source>No CD drive</source>
        <translation>Kein CD-Laufwerk</translation>
    </message>
    <message>
        <source>No disc</source>
        <translation>Keine CD</translation>
    </message>
    <message>
        <source>Data or audio disc</source>
        <translation>Daten- oder Audio-CD</translation>
    </message>
    <message>
        <source>Video CD</source>
        <translation>Video-CD</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>&amp;Eject CD</source>
        <translation>CD aus&amp;werfen</translation>
    </message>
    <message>
        <source>&amp;Close CD</source>
        <translation>CD-Lade &amp;schließen</translation>
    </message>
    <message>
        <source>Talk It</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <source>Talk &amp;It</source>
        <translation>&amp;Sprechen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>Sto&amp;pp</translation>
    </message>
    <message>
        <source>Time Now :</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Timer At :</source>
        <translation>Timer um:</translation>
    </message>
    <message>
        <source>Timer Options</source>
        <translation>Aktion des Timers</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Open Application</source>
        <translation>Programm öffnen</translation>
    </message>
    <message>
        <source>Application Path :</source>
        <translation>Pfad des Programms:</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>Ombrel v1.0, your talking desktop friend</source>
        <translation>Ombrel v1.0, Ihr sprechender Begleiter auf dem Desktop</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Play VCD </source>
        <translation>Video-CD</translation>
    </message>
    <message>
        <source> Talk It</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>About  </source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>Voice</name>
    <message>
        <source>en</source>
        <extracomment>The espeak-ng voice (language) that speaks this translation, as espeak-ng names it: "de", "fr", "es".</extracomment>
        <translation>de</translation>
    </message>
</context>
</TS>
