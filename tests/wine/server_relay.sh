# The Linux half of server_relay.cpp: bash server_relay.sh SERVER PORT
relay=/dev/tcp/127.0.0.1/$2
exec 3<>"$relay" 0<>"$relay" 1<>"$relay" 2<>"$relay"

read -r -d '' count <&3
arguments=()
((count == 0)) || readarray -d '' -n "$count" arguments <&3

"$1" "${arguments[@]}" <&0 3<&- &
server=$!
exec &>/dev/null

# The control connection ends when the Windows half is asked to end, or is killed.
{ read -r <&3; kill -KILL "$server"; } &
watcher=$!

wait "$server"
code=$?
kill "$watcher"
printf %d "$code" >&3
