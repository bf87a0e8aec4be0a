# game_files.cmake -- copies the game's own data files from FROM to TO:
# a player file that found its way into the build's game folder never
# ships.
file(GLOB files ${FROM}/*.das ${FROM}/*.qas ${FROM}/*.qax ${FROM}/*.ap
     ${FROM}/*.sqz)
file(COPY ${files} DESTINATION ${TO})
