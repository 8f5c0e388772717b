#!/usr/bin/env bash
# The client's main job on this machine: installs what is missing, builds,
# starts the local servers (version, login, game and HTTP) with the packed
# content and the road's scenarios on free ports, points the client at them
# through a deployment file, and runs the client: in an SDL2 window when a
# display is present, else headless with the scripted player. The servers
# stop when the client ends. Arguments go to the client (e.g. --headless).
# The web login service runs beside the login server over HTTPS (a throwaway
# certificate authority of the run's own); WEB_LOGIN=1 logs in through it.
#
# The build is the optimised one a player gets (preset "release");
# PRESET=dev builds the debug tree with the address and undefined-behaviour
# sanitizers instead, for developers.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}
PRESET=${PRESET:-release}
BUILD=${VC_BUILD_DIR:-build/$PRESET}

bash scripts/install-deps.sh
echo "run: building the $PRESET preset in $BUILD"
cmake --preset "$PRESET" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target client vc-testserver vc-road-scenarios vc_content

RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vclient-run.XXXXXX")
SERVER_PIDS=()
cleanup() {
  for pid in "${SERVER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$RUN_DIR"
}
trap cleanup EXIT INT TERM

CONTENT="$BUILD/content"
# The game server and the content first: the login server's list names the game server's port.
"$BUILD/tests/vc-road-scenarios" "$CONTENT" 1 "$RUN_DIR/scenarios"
start_servers_game() {
  local log="$RUN_DIR/game.log"
  "$BUILD/testserver/vc-testserver" --no-version --no-login --game-port 0 \
    --game-scenario "$RUN_DIR/scenarios/game.json" --game-scenario testserver/scenarios/game_chat.json --game-scenario testserver/scenarios/game_party.json --game-scenario testserver/scenarios/game_clan.json --http "$CONTENT/packed" --http-port 0 >"$log" 2>&1 &
  SERVER_PIDS+=("$!")
  wait_listening "$log" 2
}
wait_listening() {
  local log=$1 want=$2
  for _ in $(seq 1 100); do
    [ "$(grep -c 'listening on' "$log" || true)" -ge "$want" ] && break
    if ! kill -0 "${SERVER_PIDS[-1]}" 2>/dev/null; then
      cat "$log" >&2
      echo "run: the test servers did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  while read -r role port; do
    printf -v "PORT_$role" '%s' "$port"
  done < <(sed -n 's/^testserver: \([a-z]*\) listening on 127\.0\.0\.1:\([0-9]*\)$/\1 \2/p' "$log")
}
start_servers_game
"$BUILD/tests/vc-road-scenarios" "$CONTENT" "$PORT_game" "$RUN_DIR/scenarios"
log="$RUN_DIR/front.log"
TLS="$RUN_DIR/scenarios/tls"
"$BUILD/testserver/vc-testserver" --no-game --version-port 0 --login-port 0 \
  --version-scenario "$RUN_DIR/scenarios/version.json" --login-scenario "$RUN_DIR/scenarios/login.json" \
  --http "$CONTENT/packed" --http-port 0 --http-scenario "$RUN_DIR/scenarios/web_login.json" \
  --http-cert "$TLS/road-server.pem" --http-key "$TLS/road-server.key" \
  >"$log" 2>&1 &
SERVER_PIDS+=("$!")
wait_listening "$log" 3
echo "run: servers: version $PORT_version, login $PORT_login, web login $PORT_https, game $PORT_game, http $PORT_http"
WEB_LOGIN_ACTIVE=false
if [ "${WEB_LOGIN:-0}" = 1 ]; then
  WEB_LOGIN_ACTIVE=true
fi

cat >"$RUN_DIR/deployment.json" <<JSON
{
  "VersionServerHost": "127.0.0.1",
  "VersionServerPort": $PORT_version,
  "LoginServerHost": "127.0.0.1",
  "LoginServerPort": $PORT_login,
  "DownloadBaseURL": "http://127.0.0.1:$PORT_http/",
  "ContentPackURL": "http://127.0.0.1:$PORT_http/Dlc.json",
  "MakerWebSite": "http://127.0.0.1:$PORT_http/",
  "ProductWebSite": "http://127.0.0.1:$PORT_http/",
  "VersionRetryDelaySeconds": 0.5,
  "WebApiUrl": "https://127.0.0.1:$PORT_https/api",
  "WebLoginActive": $WEB_LOGIN_ACTIVE,
  "extraCaFile": "$TLS/road-ca.pem"
}
JSON

# The remote configuration names the same servers, as the live service would.
cat >"$RUN_DIR/remote-config.json" <<JSON
{
  "RemoteServerDataOthers": {
    "LoginIPAddresses": "127.0.0.1:$PORT_login",
    "VersionIPAddresses": "127.0.0.1:$PORT_version",
    "DownloadBaseURLs": "http://127.0.0.1:$PORT_http/"
  },
  "DownloadType": 5,
  "TRYAgainOnDisconnected": true
}
JSON

MODE=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  MODE=(--headless --timeout 120)
fi
set +e
"$BUILD/app/client" --data-dir "$RUN_DIR/data" --deployment "$RUN_DIR/deployment.json" \
  --remote-config "$RUN_DIR/remote-config.json" "${MODE[@]}" "$@"
status=$?
set -e
exit "$status"
