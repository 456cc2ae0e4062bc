#!/usr/bin/env bash
# xfce4-panel with its notification-area plugin (which hosts both embedded icons and StatusNotifierItems) on
# Xvfb, started after Ombrel. Until then the icon is an embedded one, shown by a panel that only embeds
# (tint2); once xfce4-panel is up the embedded icon must give way to the item, which the panel draws. A
# restart of the panel must bring the item back, still without an embedded icon.
#   xfce.sh OMBREL_PROGRAM MENU_READER ARTEFACT_DIR

PROGRAM=$1
READER=$2
SHOTS=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=panels.sh
source "$here/panels.sh"
need_tools Xvfb xfce4-panel tint2 xdotool xwininfo import convert dbus-daemon dbus-send busctl jq

panel_session xfce
mkdir -p "$SHOTS"
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"
# One panel along the top with the notification area alone, on a plain background.
config=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
mkdir -p "$config"
cat >"$config/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="icon-size" type="uint" value="24"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
        <value type="double" value="0.0625"/>
        <value type="double" value="0.0625"/>
        <value type="double" value="0.0625"/>
        <value type="double" value="1"/>
      </property>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML

step "an X server"
start_xvfb 1024x768

step "Ombrel starts before any panel"
start_ombrel "$PROGRAM"
wait_started

# An icon embedded by a notification area: a small window of Ombrel's, mapped.
embedded_icon() { windows | awk '$2 <= 64 && $3 <= 64 {found=1} END {exit !found}'; }
no_embedded_icon() { ! embedded_icon; }
panel_shows_icon() {
    import -display "$DISPLAY" -window root -crop 1024x32+0+0 +repage "$work/panel.png" 2>/dev/null &&
        [ "$(blue_pixels "$work/panel.png")" -ge 40 ]
}

step "a panel that only embeds icons: the icon is embedded"
tint2 -c /etc/xdg/tint2/tint2rc >"$work/tint2.log" 2>&1 &
tint2_pid=$!
pids+=($tint2_pid)
wait_for 60 "the embedded icon" embedded_icon
stop_pid "$tint2_pid"

step "xfce4-panel starts: the embedded icon gives way to the item, which the panel draws"
start_xfce() {
    xfce4-panel --disable-wm-check --sm-client-disable >>"$work/xfce4-panel.log" 2>&1 &
    xfce_pid=$!
    pids+=($xfce_pid)
}
start_xfce
wait_for 60 "the item registered with the panel's watcher" item_listed
wait_for 30 "the embedded icon to go" no_embedded_icon
wait_for 60 "the icon in the panel" panel_shows_icon
no_embedded_icon || fail "an embedded icon came back"
cp "$work/panel.png" "$SHOTS/xfce-panel.png"
service=$(ombrel_item)
[ "$("$READER" tip "$service" /StatusNotifierItem)" = "Ombrel v1.0" ] || fail "the tip is not Ombrel v1.0"

step "xfce4-panel restarts: the item comes back, still not embedded"
restart_panel "$xfce_pid" start_xfce
wait_for 60 "the icon in the new panel" panel_shows_icon
wait_for 30 "no embedded icon" no_embedded_icon
cp "$work/panel.png" "$SHOTS/xfce-panel-restarted.png"

step "Exit from the item's menu ends Ombrel"
"$READER" click "$service" /StatusNotifierItem "_Exit"
wait_for 30 "Ombrel to end" pid_gone "$ombrel"
[ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
echo "PASS"
