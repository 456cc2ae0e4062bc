<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Ombrel version %1</source>
        <translation>Ombrel versión %1</translation>
    </message>
    <message>
        <source>A desktop companion that talks, watches your CD drive and keeps the time. Press Escape or click to close.</source>
        <translation>Un compañero de escritorio que habla, vigila su unidad de CD y está pendiente de la hora. Pulse Escape o haga clic para cerrar.</translation>
    </message>
    <message>
        <source>Released December 2026</source>
        <translation>Publicado en diciembre de 2026</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>CD Tray</source>
        <translation>Bandeja del CD</translation>
    </message>
    <message>
        <source>&amp;Eject</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>&amp;Apagar</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Mostrar</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Ocultar</translation>
    </message>
    <message>
        <source>&amp;Play VCD</source>
        <translation>&amp;Reproducir Vídeo CD</translation>
    </message>
    <message>
        <source>&amp;Speak Time</source>
        <translation>Decir la &amp;hora</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>Mnemonics</name>
    <message>
        <source>Enable &amp;Sound Effect</source>
        <translation>Activar los &amp;efectos de sonido</translation>
    </message>
    <message>
        <source>Enable &amp;Balloon Effect</source>
        <translation>Activar el &amp;globo de texto</translation>
    </message>
    <message>
        <source>Speak Time &amp;Every Hour</source>
        <translation>Decir la hora en cada hora en p&amp;unto</translation>
    </message>
    <message>
        <source>Use &amp;Random Assistants</source>
        <translation>Elegir el asistente al &amp;azar</translation>
    </message>
    <message>
        <source>Enable Ombrel to &amp;run at statup</source>
        <translation>&amp;Iniciar Ombrel al entrar en la sesión</translation>
    </message>
    <message>
        <source>Speak &amp;time at startup</source>
        <translation>Decir la &amp;hora al iniciar</translation>
    </message>
    <message>
        <source>Speak &amp;date at startup</source>
        <translation>Decir la &amp;fecha al iniciar</translation>
    </message>
    <message>
        <source>Speak te&amp;xt at startup</source>
        <translation>Decir el &amp;texto al iniciar</translation>
    </message>
    <message>
        <source>&amp;Auto Play VCD</source>
        <translation>Reproducir los Vídeo CD &amp;automáticamente</translation>
    </message>
    <message>
        <source>&amp;Hide After Play</source>
        <translation>&amp;Ocultar tras la reproducción</translation>
    </message>
    <message>
        <source>E&amp;ject CD After I Close Player</source>
        <translation>Expulsar el CD al cerrar el re&amp;productor</translation>
    </message>
    <message>
        <source>Close CD &amp;Tray After Eject</source>
        <translation>Cerrar la &amp;bandeja tras expulsar</translation>
    </message>
    <message>
        <source>&amp;Open Data CD With Explorer</source>
        <translation>Abrir los CD de &amp;datos en el gestor de archivos</translation>
    </message>
    <message>
        <source>&amp;Timer At :</source>
        <translation>&amp;Alarma a las:</translation>
    </message>
    <message>
        <source>&amp;Shutdown</source>
        <translation>A&amp;pagar</translation>
    </message>
    <message>
        <source>&amp;Reboot</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <source>&amp;Open Application</source>
        <translation>Abrir una apli&amp;cación</translation>
    </message>
    <message>
        <source>&amp;Application Path :</source>
        <translation>R&amp;uta de la aplicación:</translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Ombrel</name>
    <message>
        <source>Error in Finding Assistant</source>
        <translation>Error al buscar los asistentes</translation>
    </message>
    <message>
        <source>Error in Loading Assistant</source>
        <translation>Error al cargar el asistente</translation>
    </message>
    <message>
        <source>Error in Show or Hide Assistant</source>
        <translation>Error al mostrar u ocultar el asistente</translation>
    </message>
    <message>
        <source>Error in Sound Effect</source>
        <translation>Error en los efectos de sonido</translation>
    </message>
    <message>
        <source>Error in Agent Position</source>
        <translation>Error en la posición del asistente</translation>
    </message>
    <message>
        <source>Error in Speak</source>
        <translation>Error al hablar</translation>
    </message>
    <message>
        <source>Error in Speaking Time</source>
        <translation>Error al decir la hora</translation>
    </message>
    <message>
        <source>Error in Add or Remove Animation</source>
        <translation>Error al añadir o quitar las animaciones</translation>
    </message>
    <message>
        <source>Error in animating assistant</source>
        <translation>Error al animar el asistente</translation>
    </message>
    <message>
        <source>Error in Stopping Agent</source>
        <translation>Error al detener el asistente</translation>
    </message>
    <message>
        <source>Error in Saving Settings</source>
        <translation>Error al guardar la configuración</translation>
    </message>
    <message>
        <source>Help cannot be shown: no web browser could open it.</source>
        <translation>No se puede mostrar la ayuda: ningún navegador web pudo abrirla.</translation>
    </message>
    <message>
        <source>Are you sure, you want to shutdown your system?</source>
        <translation>¿Seguro que desea apagar el equipo?</translation>
    </message>
    <message>
        <source>Are you sure, you want to reboot your system?</source>
        <translation>¿Seguro que desea reiniciar el equipo?</translation>
    </message>
    <message>
        <source>Do u want load default settings?</source>
        <translation>¿Desea cargar la configuración predeterminada?</translation>
    </message>
    <message>
        <source>Alert Message</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Can Not Eject CD ROM, because VCD is still playing in your computer.</source>
        <translation>No se puede expulsar el CD porque todavía se está reproduciendo un Vídeo CD.</translation>
    </message>
    <message>
        <source>Can not eject CD ROM, because VCD is still playing in your computer.</source>
        <translation>No se puede expulsar el CD porque todavía se está reproduciendo un Vídeo CD.</translation>
    </message>
    <message>
        <source>CD tray is already closed.</source>
        <translation>La bandeja del CD ya está cerrada.</translation>
    </message>
    <message>
        <source>Unable to find CD drive in your computer.</source>
        <translation>No se ha encontrado ninguna unidad de CD en su equipo.</translation>
    </message>
    <message>
        <source>Ejecting CD Tray</source>
        <translation>Abriendo la bandeja del CD.</translation>
    </message>
    <message>
        <source>Closing CD Tray</source>
        <translation>Cerrando la bandeja del CD.</translation>
    </message>
    <message>
        <source>No Windows Media Player is found in your computer to play.</source>
        <translation>No se ha encontrado ningún reproductor multimedia en su equipo.</translation>
    </message>
    <message>
        <source>Playing in Windows Media Player.</source>
        <translation>Reproduciendo en el reproductor multimedia.</translation>
    </message>
    <message>
        <source>VCD is not inserted in CD ROM drive</source>
        <translation>No hay ningún Vídeo CD en la unidad de CD.</translation>
    </message>
    <message>
        <source>VCD is not inserted in CD-ROM drive</source>
        <translation>No hay ningún Vídeo CD en la unidad de CD.</translation>
    </message>
    <message>
        <source>Please Enter a Valid Time</source>
        <translation>Escriba una hora válida, por favor.</translation>
    </message>
    <message>
        <source>One minute before shut down</source>
        <translation>Falta un minuto para apagar el equipo</translation>
    </message>
    <message>
        <source>One minute before shutdown</source>
        <translation>Falta un minuto para apagar el equipo</translation>
    </message>
    <message>
        <source>One minute before re boot</source>
        <translation>Falta un minuto para reiniciar el equipo</translation>
    </message>
    <message>
        <source>One minute before reboot</source>
        <translation>Falta un minuto para reiniciar el equipo</translation>
    </message>
    <message>
        <source>One minute before opening application</source>
        <translation>Falta un minuto para abrir la aplicación</translation>
    </message>
    <message>
        <source>Shutting down your system now.</source>
        <translation>Apagando el equipo ahora.</translation>
    </message>
    <message>
        <source>Re booting your system now.</source>
        <translation>Reiniciando el equipo ahora.</translation>
    </message>
    <message>
        <source>Rebooting your system now.</source>
        <translation>Reiniciando el equipo ahora.</translation>
    </message>
    <message>
        <source>Opening application now.</source>
        <translation>Abriendo la aplicación ahora.</translation>
    </message>
    <message>
        <source>The application</source>
        <translation>La aplicación</translation>
    </message>
    <message>
        <source>Welcome to ombrel 1.0</source>
        <translation>Bienvenido a Ombrel 1.0</translation>
    </message>
    <message>
        <source>Click Here To Disable Timer</source>
        <translation>Haga clic aquí para desactivar el temporizador</translation>
    </message>
    <message>
        <source>Click Here To Enable Timer</source>
        <translation>Haga clic aquí para activar el temporizador</translation>
    </message>
    <message>
        <source>Status: CD-ROM is not found in your system</source>
        <translation>Estado: no se ha encontrado ninguna unidad de CD</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Play VCD</source>
        <translation>&amp;Reproducir Vídeo CD</translation>
    </message>
    <message>
        <source>&amp;Close CD Tray</source>
        <translation>&amp;Cerrar la bandeja del CD</translation>
    </message>
    <message>
        <source>E&amp;ject CD Tray</source>
        <translation>&amp;Abrir la bandeja del CD</translation>
    </message>
    <message>
        <source>&amp;SpeakTime</source>
        <translation>Decir la &amp;hora</translation>
    </message>
    <message>
        <source>Today is %1</source>
        <translation>Hoy es %1.</translation>
    </message>
    <message>
        <source>Time now is %1</source>
        <translation>Son las %1.</translation>
    </message>
    <message numerus="yes">
        <source>Time now is %n hundred hours</source>
        <translation><numerusform>Es la una en punto.</numerusform><numerusform>Son las %n en punto.</numerusform></translation>
    </message>
    <message>
        <source>Time Now is : %1</source>
        <translation>Son las %1.</translation>
    </message>
    <message>
        <source>Timer is set. at %1</source>
        <translation>El temporizador está puesto a las %1.</translation>
    </message>
    <message numerus="yes">
        <source>Timer is set at %n hundred hours</source>
        <translation><numerusform>El temporizador está puesto a la una en punto.</numerusform><numerusform>El temporizador está puesto a las %n en punto.</numerusform></translation>
    </message>
    <message>
        <source>Timer is set at : %1</source>
        <translation>El temporizador está puesto a las %1.</translation>
    </message>
    <message>
        <source>Status : No CD is inserted in %1 drive.</source>
        <translation>Estado: no hay ningún CD en la unidad %1.</translation>
    </message>
    <message>
        <source>Status : Data Or Audio CD is inserted in %1 drive.</source>
        <translation>Estado: hay un CD de datos o de audio en la unidad %1.</translation>
    </message>
    <message>
        <source>Status : Video CD is inserted in %1 drive.</source>
        <translation>Estado: hay un Vídeo CD en la unidad %1.</translation>
    </message>
    <message>
        <source>A data CD is detected in %1 drive</source>
        <translation>Se ha detectado un CD de datos en la unidad %1.</translation>
    </message>
    <message>
        <source>A video CD is detected in %1 drive. Playing in Windows Media Player.</source>
        <translation>Se ha detectado un Vídeo CD en la unidad %1. Empieza la reproducción.</translation>
    </message>
    <message>
        <source>A video CD is detected in %1 drive.</source>
        <translation>Se ha detectado un Vídeo CD en la unidad %1.</translation>
    </message>
    <message>
        <source>Your system shuts down at %1.</source>
        <translation>El equipo se apagará a las %1.</translation>
    </message>
    <message>
        <source>Your system restarts at %1.</source>
        <translation>El equipo se reiniciará a las %1.</translation>
    </message>
    <message>
        <source>%1 opens at %2.</source>
        <translation>%1 se abrirá a las %2.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Assistants</source>
        <translation>Asistentes</translation>
    </message>
    <message>
        <source>Show &amp;Assistant</source>
        <translation>&amp;Mostrar el asistente</translation>
    </message>
    <message>
        <source>Enable Sound Effect</source>
        <translation>Activar los efectos de sonido</translation>
    </message>
    <message>
        <source>Enable Balloon Effect</source>
        <translation>Activar el globo de texto</translation>
    </message>
    <message>
        <source>Speak Time Every Hour</source>
        <translation>Decir la hora en cada hora en punto</translation>
    </message>
    <message>
        <source>Use Random Assistants</source>
        <translation>Elegir el asistente al azar</translation>
    </message>
    <message>
        <source>Load &amp;Default Setting</source>
        <translation>Valores &amp;predeterminados</translation>
    </message>
    <message>
        <source>Speak &amp;Time Now</source>
        <translation>Decir la &amp;hora</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Ocultar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Enable Ombrel to run at statup</source>
        <translation>Iniciar Ombrel al entrar en la sesión</translation>
    </message>
    <message>
        <source>Speak option at startup</source>
        <translation>Al iniciar</translation>
    </message>
    <message>
        <source>Speak time at startup</source>
        <translation>Decir la hora al iniciar</translation>
    </message>
    <message>
        <source>Speak date at startup</source>
        <translation>Decir la fecha al iniciar</translation>
    </message>
    <message>
        <source>Speak text at startup</source>
        <translation>Decir el texto al iniciar</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Archivos del Vídeo CD</translation>
    </message>
    <message>
        <source>Auto Play VCD</source>
        <translation>Reproducir los Vídeo CD automáticamente</translation>
    </message>
    <message>
        <source>Hide After Play</source>
        <translation>Ocultar tras la reproducción</translation>
    </message>
    <message>
        <source>Eject CD After I Close Player</source>
        <translation>Expulsar el CD al cerrar el reproductor</translation>
    </message>
    <message>
        <source>Close CD Tray After Eject</source>
        <translation>Cerrar la bandeja tras expulsar</translation>
    </message>
    <message>
        <source>Open Data CD With Explorer</source>
        <translation>Abrir los CD de datos en el gestor de archivos</translation>
    </message>
    <message>
        <source>No CD drive</source>
        <translation>Sin unidad de CD</translation>
    </message>
    <message>
        <source>No disc</source>
        <translation>Sin disco</translation>
    </message>
    <message>
        <source>Data or audio disc</source>
        <translation>CD de datos o de audio</translation>
    </message>
    <message>
        <source>Video CD</source>
        <translation>Vídeo CD</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>&amp;Eject CD</source>
        <translation>&amp;Expulsar</translation>
    </message>
    <message>
        <source>&amp;Close CD</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Talk It</source>
        <translation>Hablar</translation>
    </message>
    <message>
        <source>Talk &amp;It</source>
        <translation>&amp;Hablar</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Time Now :</source>
        <translation>Hora actual:</translation>
    </message>
    <message>
        <source>Timer At :</source>
        <translation>Alarma a las:</translation>
    </message>
    <message>
        <source>Timer Options</source>
        <translation>Acción del temporizador</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Open Application</source>
        <translation>Abrir una aplicación</translation>
    </message>
    <message>
        <source>Application Path :</source>
        <translation>Ruta de la aplicación:</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Examinar</translation>
    </message>
    <message>
        <source>Ombrel v1.0, your talking desktop friend</source>
        <translation>Ombrel v1.0, su amigo de escritorio que habla</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Play VCD </source>
        <translation>Vídeo CD</translation>
    </message>
    <message>
        <source> Talk It</source>
        <translation>Hablar</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>About  </source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>Voice</name>
    <message>
        <source>en</source>
        <extracomment>The espeak-ng voice (language) that speaks this translation, as espeak-ng names it: "de", "fr", "es".</extracomment>
        <translation>es</translation>
    </message>
</context>
</TS>
