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
starts_before_panel

# An icon embedded by a notification area: a small window of Ombrel's, mapped.
embedded_icon() { windows | awk '$2 <= 64 && $3 <= 64 {found=1} END {exit !found}'; }
no_embedded_icon() { x11_lacks embedded_icon; }

step "a panel that only embeds icons: the icon is embedded"
start_panel tint2 -c /etc/xdg/tint2/tint2rc
wait_for 60 "the embedded icon" embedded_icon
stop_pid "$panel_pid"

step "xfce4-panel starts: the embedded icon gives way to the item, which the panel draws"
start_panel xfce4-panel --disable-wm-check --sm-client-disable
wait_for 60 "the item registered with the panel's watcher" item_listed
wait_for 30 "the embedded icon to go" no_embedded_icon
wait_for 60 "the icon in the panel" top_bar_shows_icon
no_embedded_icon || fail "an embedded icon came back"
cp "$work/panel.png" "$SHOTS/xfce-panel.png"
tip_is_ombrel

step "xfce4-panel restarts: the item comes back, still not embedded"
restart_panel
wait_for 60 "the icon in the new panel" top_bar_shows_icon
wait_for 30 "no embedded icon" no_embedded_icon
cp "$work/panel.png" "$SHOTS/xfce-panel-restarted.png"

step "Exit from the item's menu ends Ombrel"
exit_from_item_menu
passed
