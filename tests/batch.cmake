tavix_test(batch_test batch_test.cpp LABEL jobs GERMAN WINDOWS TIMEOUT 600)
